/*
 * Flattens an outline into straight pieces, measures along them and cuts dashes by distance. Shape
 * painters get their strokes from outlineStrokes() and pass them to paintOutline(). canDash() is
 * checked before any dash is cut; when it refuses, dashPieces() returns an empty list and
 * outlineStrokes() falls back to the whole outline.
 */
#include "pages/edit/widget/board_widget/path_dashes.h"

#include <QPainter>

#include <QLineF>
#include <QPolygonF>

#include <cmath>

namespace PathDashes {

bool canDash(double length, double dash, double period)
{
    // Written as !(x > 0) so that NaN is refused as well.
    if (!(dash > 0) || !(period > 0) || !std::isfinite(dash) || !std::isfinite(period) || !std::isfinite(length))
        return false;
    // A length of 1000 with a period of 0.04 would need 25000 dashes and is refused; a period of
    // 0.1 needs 10000 and passes.
    return length / period <= kMaxDashes;
}

double outlineLength(const QPainterPath& path)
{
    double length = 0;
    for (const QPolygonF& polygon : path.toSubpathPolygons())
        for (int i = 1; i < polygon.size(); ++i)
            length += QLineF(polygon[i - 1], polygon[i]).length();
    return length;
}

QList<QPainterPath> dashPieces(const QPainterPath& path, double dash, double period)
{
    QList<QPainterPath> pieces;
    // The outline as one chain of straight pieces with the distance at which each starts.
    QPolygonF points;
    // Expects an outline with a single subpath, like a circle's or a rectangle's: the polygons are
    // joined into one chain, and a step between two of them counts as length.
    for (const QPolygonF& polygon : path.toSubpathPolygons())
        points += polygon;
    QList<double> at{0};
    for (int i = 1; i < points.size(); ++i)
        at.append(at.last() + QLineF(points[i - 1], points[i]).length());
    // Fewer than two points give a total of 0, so the loop below never runs and pointAt() never
    // looks for a segment that does not exist.
    const double total = points.size() > 1 ? at.last() : 0;
    if (!canDash(total, dash, period))
        return pieces;

    // Finds the point at distance d by moving `segment` forward only, so successive calls on one
    // counter need rising distances. Repeated points give a span of 0, which must not be divided
    // by.
    const auto pointAt = [&](double d, int& segment) {
        while (segment + 1 < points.size() - 1 && at[segment + 1] < d)
            ++segment;
        const double span = at[segment + 1] - at[segment];
        const double t = span > 0 ? (d - at[segment]) / span : 0;
        return points[segment] + (points[segment + 1] - points[segment]) * t;
    };
    int segment = 0;
    // On a square of side 10 with dash 8 and period 16, the dashes cover 0 to 8, 16 to 24 and 32
    // to 40. The second passes the corner at 20, which the inner loop adds as a point so that the
    // dash bends there.
    for (double d = 0; d < total; d += period) {
        const double end = std::min(d + dash, total);
        QPainterPath piece;
        piece.moveTo(pointAt(d, segment));
        // A copy, so that `segment` stays at this dash's start and the next dash can still begin
        // before this one ends.
        int walk = segment;
        while (walk + 1 < points.size() && at[walk + 1] < end) {
            piece.lineTo(points[walk + 1]);
            ++walk;
        }
        piece.lineTo(pointAt(end, walk));
        pieces.append(piece);
    }
    return pieces;
}

QList<QPainterPath> outlineStrokes(const QPainterPath& outline, bool filled, bool dashed, double dash)
{
    if (filled || !dashed)
        return {outline};
    QList<QPainterPath> dashes = dashPieces(outline, dash, 2 * dash);
    return dashes.isEmpty() ? QList<QPainterPath>{outline} : dashes;
}

void paintOutline(QPainter& painter, bool filled, const QPainterPath& shape, const QList<QPainterPath>& strokes,
                  double strokeWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (filled) {
        painter.fillPath(shape, Qt::black);
    } else {
        painter.setPen(QPen(QBrush(Qt::black), strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        for (const QPainterPath& stroke : strokes)
            painter.drawPath(stroke);
    }
    painter.restore();
}

} // namespace PathDashes
