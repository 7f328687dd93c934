/*
 * Draws an arc that a repeating timer turns; the timer runs from show to hide, so a hidden
 * indicator does no work, and the angle carries on where it stopped.
 */
#include "widget/circular_progress.h"

#include <QPainter>

namespace {
// 360 / 12 gives 30 frames of 33 ms, so a turn takes about 990 ms.
constexpr int kFrameMs = 33;
constexpr int kDegreesPerFrame = 12;
} // namespace

CircularProgress::CircularProgress(QColor color, double diameter, double strokeWidth, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
    , m_stroke(strokeWidth)
{
    setFixedSize(qRound(diameter), qRound(diameter));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CircularProgress::showEvent(QShowEvent*)
{
    m_spin.startRepeating(kFrameMs, [this] {
        m_angle = (m_angle + kDegreesPerFrame) % 360;
        update();
    });
}

void CircularProgress::hideEvent(QHideEvent*)
{
    m_spin.cancel();
}

void CircularProgress::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_color, m_stroke, Qt::SolidLine, Qt::RoundCap));
    // Keeps the whole stroke inside the widget: a stroke of 4 insets each side by 2.5.
    const double inset = m_stroke / 2 + 0.5;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // A three-quarter arc that turns.
    p.drawArc(r, -m_angle * 16, 270 * 16);
}
