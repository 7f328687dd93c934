#pragma once
// Starts the UI engine (our Qt event loop plus the app library from data/) and owns the view
// the app draws into.
#include "runner/host_messenger.h"

#include <QLibrary>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace runner {

struct EngineProject {
    QString dataDir;                           // the bundle's data folder
    std::vector<std::string> entrypointArguments;

    QString appLibraryPath() const { return dataDir + QStringLiteral("/libapp.so"); }
};

class Engine {
public:
    HostMessenger& messenger() { return m_messenger; }
    // Plugin registrars are handed out once per name; the names keep their first order.
    void registrarForPlugin(const std::string& name);
    const std::vector<std::string>& registeredPlugins() const { return m_plugins; }
    // Runs the callback once, after the view's first frame has been laid out and painted.
    void setNextFrameCallback(std::function<void()> callback);

private:
    friend class EngineViewController;
    HostMessenger m_messenger;
    std::vector<std::string> m_plugins;
    QPointer<QWidget> m_view;
};

// Renders the view once into a pixmap before its window is shown, which delivers its first
// paint, and leaves every widget's updates as they were.
void renderFirstFrame(QWidget* view);

class EngineViewController {
public:
    EngineViewController(int width, int height, const EngineProject& project);
    ~EngineViewController();

    Engine* engine() { return m_started ? m_engine.get() : nullptr; }
    QWidget* view() { return m_view; }
    void forceRedraw();

private:
    std::unique_ptr<Engine> m_engine;
    QPointer<QWidget> m_view;
    QLibrary m_library;
    bool m_started = false;
};

} // namespace runner
