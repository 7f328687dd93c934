#pragma once
// The base of the host's top-level window: a native window whose events reach HandleMessage,
// with one child content that always fills the client area.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

namespace runner {

class Win32Window {
public:
    struct Point {
        int x;
        int y;
    };
    struct Size {
        int width;
        int height;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the hidden native window at origin/size (logical pixels at 96 DPI, scaled by the
    // DPI of the screen at the origin), then returns CreateContents().
    bool Create(const QString& title, const Point& origin, const Size& size);
    void Show();
    void Destroy();

    QWidget* GetHandle() const { return m_window; }
    void SetQuitOnClose(bool quitOnClose) { m_quitOnClose = quitOnClose; }
    QRect GetClientArea() const;
    void SetChildContent(QWidget* content);

    // Number of live window objects (the window class stays registered while one exists).
    static int liveWindowCount();

protected:
    // Returns true when the event was handled; the native window then stops processing it.
    virtual bool HandleMessage(QEvent* event);
    virtual bool CreateContents() { return true; }
    virtual void DestroyContents() {}

    QWidget* childContent() const { return m_child; }

private:
    class NativeWindow;
    friend class NativeWindow;

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_child;
    bool m_quitOnClose = false;
};

} // namespace runner
