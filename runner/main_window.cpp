/*
 * Ties the life of the engine's view to that of the native window. The base class's Create calls
 * CreateContents, which builds the controller at the client size, registers plugins, embeds the
 * view and opens the printer channel; DestroyContents takes these down again.
 */
#include "runner/main_window.h"

#include "runner/plugin_registrant.h"
#include "runner/printer_settings_channel.h"

namespace runner {

MainWindow::MainWindow(const EngineProject& project)
    : m_project(project)
{
}

MainWindow::~MainWindow()
{
    // Needed here: from the base destructor the virtual DestroyContents would resolve to the
    // base's empty version.
    Destroy();
}

bool MainWindow::CreateContents()
{
    if (!Win32Window::CreateContents())
        return false;
    const QRect frame = GetClientArea();
    m_controller = std::make_unique<EngineViewController>(frame.width(), frame.height(), m_project);
    Engine* engine = m_controller->engine();
    if (!engine || !m_controller->view())
        return false;
    RegisterNativePlugins(*engine);
    SetChildContent(m_controller->view());
    // The window stays hidden until the first frame calls back.
    engine->setNextFrameCallback([this] { Show(); });
    m_controller->forceRedraw();
    // Again now that the view sits inside the main window.
    RegisterNativePlugins(*engine);

    m_printerSettingsChannel = std::make_unique<engine::MethodChannel>(engine->messenger(), kPrinterSettingsChannel);
    m_printerSettingsChannel->setMethodCallHandler(handlePrinterSettingsCall);

    SetChildContent(m_controller->view());
    return true;
}

void MainWindow::DestroyContents()
{
    // The channel uses the engine's messenger, so it goes before the controller.
    m_printerSettingsChannel.reset();
    m_controller.reset();
}

} // namespace runner
