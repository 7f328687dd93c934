/*
 * Wraps a top-level widget whose events pass through HandleMessage before Qt's own handling.
 * Create replaces an earlier window, places the new one and lets the subclass fill it through
 * CreateContents; Destroy runs DestroyContents and then deletes the widget. Closing only clears
 * the contents, and the widget stays until Destroy.
 */
#include "runner/win32_window.h"

#include "runner/window_geometry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace runner {
namespace {

int g_liveWindows = 0;

} // namespace

// Forwards every event of the top-level widget to its Win32Window first.
class Win32Window::NativeWindow : public QWidget {
public:
    explicit NativeWindow(Win32Window* owner) : m_owner(owner) {}
    void detach() { m_owner = nullptr; }

protected:
    bool event(QEvent* e) override
    {
        if (m_owner && m_owner->HandleMessage(e))
            return true;
        return QWidget::event(e);
    }

private:
    Win32Window* m_owner;
};

Win32Window::Win32Window()
{
    ++g_liveWindows;
}

Win32Window::~Win32Window()
{
    --g_liveWindows;
    // Only the base's DestroyContents is reached from here, so a subclass with contents must call
    // Destroy in its own destructor.
    Destroy();
}

int Win32Window::liveWindowCount()
{
    return g_liveWindows;
}

bool Win32Window::Create(const QString& title, const Point& origin, const Size& size)
{
    Destroy();

    const QPoint originPoint(origin.x, origin.y);
    QScreen* screen = QGuiApplication::screenAt(originPoint);
    // An origin outside the screens falls back to the primary one.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    // With a ratio of 1.25 the DPI is 120: a width of 101 becomes 126 physical pixels, and 126 /
    // 1.25 = 100.8 rounds back to 101.
    const double dpr = screen->devicePixelRatio();
    const double dpi = 96.0 * dpr;
    const QRect physical = scaledWindowRect(originPoint, QSize(size.width, size.height), dpi);

    auto* window = new NativeWindow(this);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowTitle(title);
    // Qt places widgets in device-independent pixels.
    window->setGeometry(QRect(qRound(physical.x() / dpr), qRound(physical.y() / dpr),
                              qRound(physical.width() / dpr), qRound(physical.height() / dpr)));
    // Set before CreateContents, which may read the client area and attach a child to the window.
    m_window = window;
    return CreateContents();
}

void Win32Window::Show()
{
    if (m_window)
        m_window->showNormal();
}

void Win32Window::Destroy()
{
    // Runs even without a window, and again after a close, so overrides must tolerate repeated
    // calls.
    DestroyContents();
    if (m_window) {
        // Deleting a widget can still send it events; once detached, they no longer reach this
        // object.
        static_cast<NativeWindow*>(m_window.data())->detach();
        delete m_window.data();
        m_window = nullptr;
    }
}

QRect Win32Window::GetClientArea() const
{
    return m_window ? m_window->rect() : QRect();
}

void Win32Window::SetChildContent(QWidget* content)
{
    m_child = content;
    if (!content || !m_window)
        return;
    content->setParent(m_window);
    content->setGeometry(GetClientArea());
    // setParent hides a widget, so it has to be shown again.
    content->show();
    content->setFocus();
}

bool Win32Window::HandleMessage(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Close:
        DestroyContents();
        if (m_quitOnClose)
            QCoreApplication::quit();
        // Returning false lets QWidget carry on with the close.
        return false;
    case QEvent::Resize:
        if (m_child)
            m_child->setGeometry(GetClientArea());
        return false;
    case QEvent::WindowActivate:
        if (m_child)
            m_child->setFocus();
        return false;
    default:
        return false;
    }
}

} // namespace runner
