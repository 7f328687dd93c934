#pragma once
// The other elements of a drag as snapping targets, with their edges and centres kept sorted so
// that a drag step finds the targets near the group without visiting every element.
#include <QList>
#include <QRectF>

#include <vector>

class AlignTargetIndex {
public:
    struct Target {
        QRectF rect;
        qint64 tag = 0;
    };
    enum class Line { left, right, centreX, top, bottom, centreY };

    AlignTargetIndex() = default;
    // The targets in list order.
    explicit AlignTargetIndex(std::vector<Target> targets);

    const std::vector<Target>& targets() const { return m_targets; }
    // Appends to `out` the list indices of the targets whose line lies strictly within
    // `distance` of `value` (unsorted, possibly repeated across calls).
    void near(Line line, double value, double distance, std::vector<int>& out) const;

private:
    struct Entry {
        double value;
        int index;
    };

    std::vector<Target> m_targets;
    std::vector<Entry> m_sorted[6];
};
