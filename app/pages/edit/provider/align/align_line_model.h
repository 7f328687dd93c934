#pragma once
// One alignment guide of a drag: the target it belongs to and the dashed lines through the
// matched edge or centre, each shown when both of its ends are set. The guide holder changes
// its records in place.
#include <QPointF>

#include <optional>

struct AlignLineModel {
    qint64 tag = -1;  // -1: a placeholder that is not in the list
    std::optional<QPointF> verticalStart;
    std::optional<QPointF> verticalEnd;
    std::optional<QPointF> horizontalStart;
    std::optional<QPointF> horizontalEnd;
};
