#include "pages/edit/widget/board_widget/circle_painter.h"

#include "pages/edit/widget/board_widget/path_dashes.h"

#include <QPainter>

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
    const double t = m_strokeWidth / 2;
    path.addEllipse(QRectF(QPointF(t, t), QPointF(size.width() - t, size.height() - t)));
    return path;
}

QList<QPainterPath> CirclePainter::strokes(const QSizeF& size) const
{
    const QPainterPath oval = shape(size);
    if (m_filled || !m_dashed)
        return {oval};
    QList<QPainterPath> dashes = PathDashes::dashPieces(oval, m_dash, 2 * m_dash);
    return dashes.isEmpty() ? QList<QPainterPath>{oval} : dashes;
}

void CirclePainter::paint(QPainter& painter, const QSizeF& size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_filled) {
        painter.fillPath(shape(size), Qt::black);
    } else {
        painter.setPen(QPen(Qt::black, m_strokeWidth));
        painter.setBrush(Qt::NoBrush);
        for (const QPainterPath& stroke : strokes(size))
            painter.drawPath(stroke);
    }
    painter.restore();
}
