/*
 * Builds one ellipse path for the area and hands it to PathDashes, which cuts any dashes and does
 * the drawing.
 */
#include "pages/edit/widget/board_widget/circle_painter.h"

#include "pages/edit/widget/board_widget/path_dashes.h"


CirclePainter::CirclePainter(bool filled, double strokeWidth, bool dashed, double dash)
    : m_filled(filled)
    , m_strokeWidth(strokeWidth)
    , m_dashed(dashed)
    , m_dash(dash)
{
}

QPainterPath CirclePainter::shape(const QSizeF& size) const
{
    QPainterPath path;
    if (m_filled) {
        path.addEllipse(QRectF(QPointF(0, 0), size));
        return path;
    }
    // Half the stroke falls on each side of the path. A stroke of 4 in a 100 by 60 area puts the
    // oval between (2, 2) and (98, 58), so its ink reaches the area's edges without crossing them.
    const double t = m_strokeWidth / 2;
    path.addEllipse(QRectF(QPointF(t, t), QPointF(size.width() - t, size.height() - t)));
    return path;
}

QList<QPainterPath> CirclePainter::strokes(const QSizeF& size) const
{
    const QPainterPath oval = shape(size);
    return PathDashes::outlineStrokes(oval, m_filled, m_dashed, m_dash);
}

void CirclePainter::paint(QPainter& painter, const QSizeF& size) const
{
    PathDashes::paintOutline(painter, m_filled, shape(size), strokes(size), m_strokeWidth);
}
