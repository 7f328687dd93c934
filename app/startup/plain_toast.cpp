/*
 * Draws a short message over the window and animates it by the clock. showPlainToast() passes the
 * text to the installed host, whose show() notes the start time and starts the frame timer; tick()
 * then turns the elapsed time into an opacity, and paintEvent() draws with it until tick() hides
 * the widget.
 */
#include "startup/plain_toast.h"

#include "manager/screen/screen_manage.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr qint64 kFrameMs = 16;

QPointer<PlainToastHost>& installedHost()
{
    // A QPointer turns null when the widget is destroyed, so a toast asked for after that is
    // dropped.
    static QPointer<PlainToastHost> host;
    return host;
}

QFont toastFont()
{
    QFont font(QStringLiteral("PingFang"));
    font.setPixelSize(15);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

PlainToastHost::PlainToastHost(QWidget* window)
    : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
    hide();
}

bool PlainToastHost::eventFilter(QObject* watched, QEvent* event)
{
    // A child widget does not follow its parent's size by itself; returning false lets the window
    // still handle the event.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void PlainToastHost::show(const QString& text)
{
    // A text that arrives while another shows replaces it and starts the fade again from zero.
    m_text = text;
    m_shownAt = appClock().nowMs();
    m_opacity = 0;
    raise();
    // Qualified because show(const QString&) hides the base class's show().
    QWidget::show();
    m_frames.startRepeating(kFrameMs, [this] { tick(); });
    update();
}

void PlainToastHost::tick()
{
    // Measured from the clock rather than by counting frames, so late ticks do not lengthen the
    // toast; it ends at 2,800 ms.
    const qint64 elapsed = appClock().nowMs() - m_shownAt;
    if (elapsed >= kFadeInMs + kStayMs + kFadeOutMs) {
        m_frames.cancel();
        m_opacity = 0;
        hide();
        return;
    }
    if (elapsed < kFadeInMs) {
        const double t = double(elapsed) / kFadeInMs;
        // Halfway through the fade, at 125 ms, t is 0.5 and the opacity 0.25.
        m_opacity = t * t;  // ease-in
    } else if (elapsed < kFadeInMs + kStayMs) {
        m_opacity = 1;
    } else {
        // The fade-out is linear: at 2,675 ms, 125 of its 250 ms have passed and the opacity is
        // 0.5.
        m_opacity = 1.0 - double(elapsed - kFadeInMs - kStayMs) / kFadeOutMs;
    }
    update();
}

void PlainToastHost::paintEvent(QPaintEvent*)
{
    if (m_text.isEmpty() || m_opacity <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    const QFont font = toastFont();
    painter.setFont(font);
    // Kept 50 logical pixels inside the window's edges.
    const QRectF room = QRectF(rect()).adjusted(50, 50, -50, -50);
    const qreal padH = 16;
    const qreal padV = 10;
    // The padding comes off before the text is wrapped and goes back on for the box: in a window
    // 800 wide the room is 700 and the text wraps at 668.
    const QRectF textBox = QFontMetricsF(font).boundingRect(room.adjusted(padH, padV, -padH, -padV),
                                                             Qt::AlignCenter | Qt::TextWordWrap, m_text);
    const QRectF box = textBox.adjusted(-padH, -padV, padH, padV);
    QPainterPath path;
    path.addRoundedRect(box, 10, 10);
    painter.fillPath(path, QColor(0, 0, 0, int(0.87 * 255)));
    painter.setPen(Qt::white);
    painter.drawText(textBox, Qt::AlignCenter | Qt::TextWordWrap, m_text);
}

void setPlainToastHost(PlainToastHost* host)
{
    installedHost() = host;
}

void showPlainToast(const QString& text)
{
    if (PlainToastHost* host = installedHost())
        host->show(text);
}
