/*
 * Draws one step button and turns mouse presses into either a tap or a long press with a start and
 * an end. A press starts a timer; whether it has fired by the time of the release decides which
 * callbacks run. The enabled state set by the owner affects the colour and the tap, while long
 * presses are announced regardless.
 */
#include "widget/qty/qty_step_button.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QRgb kDisabledGrey = 0xFF9E9E9E;

QPainterPath buttonShape(const QRectF& r, bool isPlus, BorderShapeBtn shape, QtyStyle style)
{
    QPainterPath path;
    if (shape == BorderShapeBtn::Circle) {
        path.addEllipse(r);
        return path;
    }
    // The outer corner of each button is rounded: top right for plus, bottom right for minus.
    const qreal rad = 4;
    const bool right = style == QtyStyle::BtnOnRight;
    // At most one of the four radii is not zero. With a zero radius the quadTo() below starts and
    // ends in the corner itself, which leaves it square.
    const qreal tl = (!right && isPlus) ? rad : 0, tr = (right && isPlus) ? rad : 0;
    const qreal bl = (!right && !isPlus) ? rad : 0, br = (right && !isPlus) ? rad : 0;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + tr));
    path.lineTo(r.right(), r.bottom() - br);
    path.quadTo(r.bottomRight(), QPointF(r.right() - br, r.bottom()));
    path.lineTo(r.left() + bl, r.bottom());
    path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - bl));
    path.lineTo(r.left(), r.top() + tl);
    path.quadTo(r.topLeft(), QPointF(r.left() + tl, r.top()));
    path.closeSubpath();
    return path;
}

} // namespace

QtyStepButton::QtyStepButton(bool isPlus, const QtyDecorationProps& decoration, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_isPlus(isPlus)
    , m_decoration(decoration)
    , m_content(content)
{
    // Taking no focus leaves it to the owner to decide when the entry in the field ends.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    if (m_content) {
        auto* layout = new QHBoxLayout(this);
        // One pixel is left free so that the content does not cover the outline; without an
        // outline none is needed.
        const int border = decoration.btnShape == BorderShapeBtn::None ? 0 : 1;
        layout->setContentsMargins(border, border, border, border);
        layout->addWidget(m_content);
        // Presses on the content must reach this button, which does all the tap and long-press
        // handling.
        m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void QtyStepButton::setStepEnabled(bool enabled)
{
    // This is a flag of its own and not QWidget::setEnabled(): a button disabled while held down
    // still receives the release that ends its long press.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    update();
    if (m_content)
        m_content->update();
}

QSize QtyStepButton::sizeHint() const
{
    if (m_content)
        return QWidget::sizeHint();
    const int icon = m_decoration.btnShape == BorderShapeBtn::Arrow ? 16 : 22;
    const int pad = m_decoration.btnShape == BorderShapeBtn::Square ? 8 : 2;
    // For a circle this is 22 + 2 * 2 + 2 = 28 wide and 24 high; a square gets 40 by 24, an arrow
    // 22 by 18.
    return QSize(icon + 2 * pad + 2, icon + 2);
}

void QtyStepButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = m_enabled ? m_decoration.btnColor : QColor(kDisabledGrey);
    // Half a pixel of inset keeps the one-pixel pen inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_decoration.btnShape != BorderShapeBtn::None) {
        p.setPen(QPen(c, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(buttonShape(r, m_isPlus, m_decoration.btnShape, m_decoration.qtyStyle));
    }
    if (m_content)
        return;
    const QPointF centre = QRectF(rect()).center();
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (m_decoration.btnShape == BorderShapeBtn::Arrow) {
        const qreal h = 4, w = 6;
        // The y axis points down, so -1 puts the middle point above the ends: an upward arrow for
        // plus, a downward one for minus.
        const qreal dir = m_isPlus ? -1 : 1;
        p.drawPolyline(QPolygonF({centre + QPointF(-w, -dir * h / 2), centre + QPointF(0, dir * h / 2),
                                  centre + QPointF(w, -dir * h / 2)}));
    } else {
        const qreal half = 6;
        p.drawLine(centre + QPointF(-half, 0), centre + QPointF(half, 0));
        if (m_isPlus)
            p.drawLine(centre + QPointF(0, -half), centre + QPointF(0, half));
    }
}

void QtyStepButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_longPress = false;
    // The flag is set before the callback runs, and from then on the release ends the long press
    // instead of counting as a tap.
    m_longPressTimer.startOnce(kLongPressMs, [this] {
        m_longPress = true;
        if (onLongPressStart)
            onLongPressStart();
    });
}

void QtyStepButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    m_longPressTimer.cancel();
    // Neither the enabled state nor the pointer position is checked here: a repeat that has
    // disabled the button by reaching the limit must still be stopped.
    if (m_longPress) {
        m_longPress = false;
        if (onLongPressEnd)
            onLongPressEnd();
        return;
    }
    // Sliding off the button before letting go cancels the tap.
    if (m_enabled && rect().contains(event->position().toPoint()) && onTap)
        onTap();
}
