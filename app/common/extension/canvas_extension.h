#pragma once
// Dashed lines on the drawing canvas (guides, frames of hidden elements).
#include <QList>
#include <QPainter>
#include <QPointF>

namespace CanvasExt {

struct DashSegment {
    double from = 0;
    double to = 0;
    bool operator==(const DashSegment&) const = default;
};

// The dashes along a line of `length`: from 0, a dash, a gap, … the last dash cut at the end.
QList<DashSegment> dashSegments(double length, double dash, double gap);
void drawDashLine(QPainter& painter, const QPointF& start, const QPointF& end, const QPen& paint, double dash,
                  double gap);

} // namespace CanvasExt
