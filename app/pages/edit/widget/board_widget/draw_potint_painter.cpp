/*
 * Finds which grid columns and rows fall in the visible part and creates points for those alone,
 * so the cost follows the repainted area and not the label's size. paint() takes the visible part
 * from the painter's clip, and dots() turns it into index ranges.
 */
#include "pages/edit/widget/board_widget/draw_potint_painter.h"

#include <QPainter>

#include <cmath>

DrawPotintPainter::DrawPotintPainter(PotintModel model)
    : m_model(model)
{
}

QList<QPointF> DrawPotintPainter::dots(const QSizeF& size, const QRectF& visible) const
{
    QList<QPointF> points;
    const QRectF area = QRectF(QPointF(0, 0), size).intersected(visible);
    const double s = m_model.offset;
    // These values become loop bounds and a reserve size, so one that is not finite has to stop
    // here.
    if (!area.isValid() || !std::isfinite(s) || !std::isfinite(area.width()) || !std::isfinite(area.height()))
        return points;
    // Columns n with s + 8n inside [area.left, min(area.right, width)), rows likewise.
    const auto range = [s](double from, double to, double limit) {
        // With offset 5, a visible span of 20 to 40 gives first = ceil(15 / 8) = 2 and last =
        // floor(35 / 8) = 4: dots at 21, 29 and 37. The lower bound of 0 keeps dots from starting
        // before the offset.
        const double first = std::max(0.0, std::ceil((from - s) / kSpacing));
        double last = std::floor((std::min(to, limit) - s) / kSpacing);
        // A dot exactly on the area's far edge is left out: with a limit of 45, index 5 lands on
        // 45 and is dropped.
        if (s + last * kSpacing >= limit)
            last -= 1;
        return std::pair{first, last};
    };
    const auto [n0, n1] = range(area.left(), area.right(), size.width());
    const auto [m0, m1] = range(area.top(), area.bottom(), size.height());
    if (n1 < n0 || m1 < m0)
        return points;
    points.reserve(qsizetype((n1 - n0 + 1) * (m1 - m0 + 1)));
    for (double m = m0; m <= m1; ++m)
        for (double n = n0; n <= n1; ++n)
            points.append(QPointF(s + kSpacing * n, s + kSpacing * m));
    return points;
}

void DrawPotintPainter::paint(QPainter& painter, const QSizeF& size) const
{
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    // Read after the clip is narrowed to the area, so it covers the area and any clip the caller
    // had set.
    const QRectF visible = painter.clipBoundingRect();
    const QList<QPointF> points = dots(size, visible.isValid() ? visible : QRectF(QPointF(0, 0), size));
    // 0.4 board pixels, but never less than one screen pixel: a thinner dot covers no pixel's
    // centre and vanishes, or fades to nothing when smoothed.
    const double scale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    // At a scale of 0.5 the width becomes 2 board pixels, which is one on screen; at 4 it stays
    // 0.4. A scale of 0 must not reach the division.
    const double width = scale > 0 ? std::max(kPointSize, 1.0 / scale) : kPointSize;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor::fromRgba(kColor), width, Qt::SolidLine, Qt::RoundCap));
    painter.drawPoints(points.constData(), int(points.size()));
    painter.restore();
}
