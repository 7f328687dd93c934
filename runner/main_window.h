#pragma once
// The main window: hosts the UI engine's view and answers the printer-settings channel.
#include "engine/method_channel.h"
#include "runner/engine_view_controller.h"
#include "runner/win32_window.h"

#include <memory>

namespace runner {

class MainWindow : public Win32Window {
public:
    explicit MainWindow(const EngineProject& project);
    ~MainWindow() override;

    EngineViewController* viewController() const { return m_controller.get(); }

protected:
    bool CreateContents() override;
    void DestroyContents() override;

private:
    EngineProject m_project;
    std::unique_ptr<EngineViewController> m_controller;
    std::unique_ptr<engine::MethodChannel> m_printerSettingsChannel;
};

} // namespace runner
