/*
 * Cuts a line into dashes and paints them. The cutting works on plain distances along the line;
 * the drawing turns the painter so that the line runs along the x axis from 0, which lets those
 * distances serve directly as x coordinates.
 */
#include "common/extension/canvas_extension.h"

#include <QLineF>

#include <cmath>

namespace CanvasExt {

// Length 9, dash 4 and gap 2 give 0 to 4 and 6 to 9. A length of 0 gives no dashes.
QList<DashSegment> dashSegments(double length, double dash, double gap)
{
    QList<DashSegment> segments;
    // A dash of no length would never move along the line.
    if (!(dash > 0) || !std::isfinite(length))
        return segments;
    gap = std::max(gap, 0.0);
    double x = 0;
    while (x < length) {
        if (x + dash >= length) {
            segments.append({x, length});
            break;
        }
        segments.append({x, x + dash});
        x = std::min(x + dash + gap, length);
    }
    return segments;
}

void drawDashLine(QPainter& painter, const QPointF& start, const QPointF& end, const QPen& paint, double dash,
                  double gap)
{
    double angle = std::atan2(end.y() - start.y(), end.x() - start.x()) * 180.0 / M_PI;
    // A vertical line gets exactly 90 or -90 degrees, free of the rounding in the conversion from
    // radians.
    if (start.x() == end.x())
        angle = end.y() <= start.y() ? -90 : 90;
    painter.save();
    painter.translate(start);
    painter.rotate(angle);
    painter.setPen(paint);
    const double length = QLineF(start, end).length();
    // Only the dashes inside the clip, all in one call: a long guide has hundreds.
    const bool clipped = painter.hasClipping();
    // The clip is widened by the pen's width, so a dash just outside it whose stroke reaches in is
    // still drawn.
    const double reach = paint.widthF();
    const QRectF clip = clipped ? painter.clipBoundingRect().adjusted(-reach, -reach, reach, reach) : QRectF();
    if (!clipped || (clip.top() <= 0 && clip.bottom() >= 0)) {
        QList<QLineF> lines;
        for (const DashSegment& segment : dashSegments(length, dash, gap))
            if (!clipped || (segment.to >= clip.left() && segment.from <= clip.right()))
                lines.append(QLineF(segment.from, 0, segment.to, 0));
        painter.drawLines(lines);
    }
    painter.restore();
}

} // namespace CanvasExt
