#pragma once
// The rubber band of a drag selection: where the press started and where the pointer is, in
// board pixels; both (0, 0) while idle.
#include <QPointF>

#include <optional>

struct DragModel {
    QPointF startDrag;
    QPointF currentPosition;

    struct Changes {
        std::optional<QPointF> startDrag;
        std::optional<QPointF> currentPosition;
    };
    DragModel copyWith(const Changes& changes) const
    {
        return {changes.startDrag.value_or(startDrag), changes.currentPosition.value_or(currentPosition)};
    }
    // Exact comparison: a point that moved by any amount is a new band.
    bool operator==(const DragModel& other) const
    {
        return startDrag.x() == other.startDrag.x() && startDrag.y() == other.startDrag.y()
            && currentPosition.x() == other.currentPosition.x() && currentPosition.y() == other.currentPosition.y();
    }
};
