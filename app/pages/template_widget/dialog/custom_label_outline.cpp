/*
 * Paints a label's shape as a rounded box centred in the widget, with dimension lines above and at
 * the left. setLabel stores both sizes and asks for a repaint; the dots give only the proportions
 * of the box, while the millimetres appear only as text.
 */
#include "pages/template_widget/dialog/custom_label_outline.h"

#include "manager/screen/screen_manage.h"

#include <QPainter>

#include <cmath>

CustomLabelOutline::CustomLabelOutline(QWidget* parent)
    : QWidget(parent)
{
}

void CustomLabelOutline::setLabel(QSizeF dots, QSizeF mm)
{
    m_dots = dots;
    m_mm = mm;
    update();
}

namespace {

// At least one decimal: 50 reads 50.0mm.
QString mmText(double mm)
{
    return (mm == std::floor(mm) ? QString::number(mm, 'f', 1) : QString::number(mm)) + QStringLiteral("mm");
}

} // namespace

void CustomLabelOutline::paintEvent(QPaintEvent*)
{
    // A default QSizeF has negative sides, so nothing is painted until setLabel has given a real
    // size.
    if (m_dots.width() <= 0 || m_dots.height() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 150 leaves 75 a side for lines and texts. Unscaled, a 518 x 600 widget gives an area of
    // 368 x 450; 480 x 320 dots then fit as 368 x 245.3, with the left edge at 75.
    const QSizeF area(width() - uiRatio(150), height() - uiRatio(150));
    const QSizeF fitted = m_dots.scaled(area, Qt::KeepAspectRatio);
    const QRectF box(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.setPen(QPen(QColor(0xFFD0D0D0), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, uiRatio(6), uiRatio(6));

    p.setPen(QColor(0xFF606060));
    const double gap = uiRatio(12);
    // The width over a dimension line above the outline.
    const double y = box.top() - gap;
    p.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    p.drawLine(QPointF(box.left(), y - 4), QPointF(box.left(), y + 4));
    p.drawLine(QPointF(box.right(), y - 4), QPointF(box.right(), y + 4));
    const QString w = mmText(m_mm.width());
    p.drawText(QRectF(box.left(), y - uiRatio(30), box.width(), uiRatio(26)), Qt::AlignCenter, w);
    // The height, turned, beside a dimension line at the left.
    const double x = box.left() - gap;
    p.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    p.drawLine(QPointF(x - 4, box.top()), QPointF(x + 4, box.top()));
    p.drawLine(QPointF(x - 4, box.bottom()), QPointF(x + 4, box.bottom()));
    const QString h = mmText(m_mm.height());
    p.save();
    // The origin moves to the middle of the text before turning, so the rectangle centred on it
    // runs along the box height and reads upwards.
    p.translate(x - uiRatio(16), box.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-box.height() / 2, -uiRatio(13), box.height(), uiRatio(26)), Qt::AlignCenter, h);
    p.restore();
}
