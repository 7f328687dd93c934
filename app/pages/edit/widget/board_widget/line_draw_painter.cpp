/*
 * Draws whichever segments each guide has, with one pen and one dash length worked out once per
 * paint. The clip keeps guides inside the area, and an empty list leaves the painter untouched.
 */
#include "pages/edit/widget/board_widget/line_draw_painter.h"

#include "common/extension/canvas_extension.h"
#include "manager/screen/screen_manage.h"

#include <QPainter>

LineDrawPainter::LineDrawPainter(QList<GuideSegments> guides, double inverseZoom)
    : m_guides(std::move(guides))
    , m_scale(inverseZoom)
{
}

QPen LineDrawPainter::pen() const
{
    // At zoom 2 the inverse is 0.5, so the pen is half as wide in board pixels and the painter's
    // zoom doubles it back. The style is solid because the dash and gap lengths go to
    // drawDashLine() separately.
    return QPen(QColor::fromRgba(kColor), uiRatio(1.5) * m_scale, Qt::SolidLine, Qt::FlatCap);
}

double LineDrawPainter::dashLength() const
{
    return uiRatio(5) * m_scale;
}

void LineDrawPainter::paint(QPainter& painter, const QSizeF& size) const
{
    if (m_guides.isEmpty())
        return;
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    const QPen paint = pen();
    const double dash = dashLength();
    for (const GuideSegments& guide : m_guides) {
        if (guide.vertical)
            CanvasExt::drawDashLine(painter, guide.vertical->p1(), guide.vertical->p2(), paint, dash, dash);
        if (guide.horizontal)
            CanvasExt::drawDashLine(painter, guide.horizontal->p1(), guide.horizontal->p2(), paint, dash, dash);
    }
    painter.restore();
}
