/*
 * Builds one plain or rounded rectangle path for the area and leaves the dashing and drawing to
 * PathDashes. Fill and outline differ in both the inset and the corner radius.
 */
#include "pages/edit/widget/board_widget/rect_painter.h"

#include "pages/edit/widget/board_widget/path_dashes.h"


RectPainter::RectPainter(bool filled, double strokeWidth, double corner, double dash, bool dashed)
    : m_filled(filled)
    , m_strokeWidth(strokeWidth)
    , m_corner(corner)
    , m_dash(dash)
    , m_dashed(dashed)
{
}

double RectPainter::cornerRadius() const
{
    if (!(m_corner > 0))
        return 0;
    // A corner of 8 is drawn with radius 16 when filled and 4 when outlined.
    return m_filled ? 2 * m_corner : m_corner / 2;
}

QPainterPath RectPainter::shape(const QSizeF& size) const
{
    QRectF rect(QPointF(0, 0), size);
    if (!m_filled) {
        // The stroke is centred on the path, so it is moved in by half its width: a stroke of 6 in
        // an 80 by 40 area runs from (3, 3) to (77, 37).
        const double t = m_strokeWidth / 2;
        rect = QRectF(QPointF(t, t), QPointF(size.width() - t, size.height() - t));
    }
    QPainterPath path;
    const double radius = cornerRadius();
    if (radius > 0)
        path.addRoundedRect(rect, radius, radius);
    else
        path.addRect(rect);
    return path;
}

QList<QPainterPath> RectPainter::strokes(const QSizeF& size) const
{
    const QPainterPath outline = shape(size);
    return PathDashes::outlineStrokes(outline, m_filled, m_dashed, m_dash);
}

void RectPainter::paint(QPainter& painter, const QSizeF& size) const
{
    PathDashes::paintOutline(painter, m_filled, shape(size), strokes(size), m_strokeWidth);
}
