#include "runner/engine_view_controller.h"

#include "engine/engine_abi.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace runner {
namespace {

// Watches the view for its first paint and then runs the callback once.
class FirstFrameWatcher : public QObject {
public:
    FirstFrameWatcher(QWidget* view, std::function<void()> callback)
        : QObject(view)
        , m_callback(std::move(callback))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_callback) {
            watched->removeEventFilter(this);
            // After this paint has been delivered.
            QMetaObject::invokeMethod(
                this, [this] {
                    auto callback = std::move(m_callback);
                    m_callback = nullptr;
                    callback();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_callback;
};

} // namespace

void Engine::registrarForPlugin(const std::string& name)
{
    if (std::find(m_plugins.begin(), m_plugins.end(), name) == m_plugins.end())
        m_plugins.push_back(name);
}

void Engine::setNextFrameCallback(std::function<void()> callback)
{
    if (!m_view)
        return;
    // The view draws offscreen until its window is shown: render it once into a pixmap,
    // which delivers its first paint, then hand over.
    new FirstFrameWatcher(m_view, std::move(callback));
    QMetaObject::invokeMethod(
        m_view, [view = m_view] { if (view) renderFirstFrame(view); }, Qt::QueuedConnection);
}

void renderFirstFrame(QWidget* view)
{
    view->grab();
    // Rendering a window not yet shown delivers each widget's pending resize with that widget's
    // updates held off, and lifts the hold on that widget alone: children made in such a resize
    // (a card grid making its first cards) keep the hold and never paint.
    for (QWidget* child : view->findChildren<QWidget*>()) {
        if (!child->updatesEnabled() && !child->testAttribute(Qt::WA_ForceUpdatesDisabled) && !child->isWindow()
            && child->parentWidget()->updatesEnabled())
            child->setUpdatesEnabled(true);
    }
}

EngineViewController::EngineViewController(int width, int height, const EngineProject& project)
    : m_engine(std::make_unique<Engine>())
    , m_library(project.appLibraryPath())
{
    auto* view = new QWidget();
    view->resize(width, height);
    m_view = view;
    m_engine->m_view = view;

    auto entry = reinterpret_cast<AppEntryFn>(m_library.resolve(APP_ENTRY_SYMBOL));
    if (!entry) {
        std::fprintf(stderr, "Engine: cannot load the application: %s\n", qPrintable(m_library.errorString()));
        return;
    }

    std::vector<const char*> argv;
    for (const auto& arg : project.entrypointArguments)
        argv.push_back(arg.c_str());
    const QByteArray dataDir = project.dataDir.toUtf8();
    EngineEntryArgs args{int(argv.size()), argv.data(), m_engine->messenger().abi(), view, dataDir.constData()};
    m_started = entry(&args) == 0;
}

EngineViewController::~EngineViewController()
{
    delete m_view.data();
}

void EngineViewController::forceRedraw()
{
    if (m_view)
        m_view->update();
}

} // namespace runner
