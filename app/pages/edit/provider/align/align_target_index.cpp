/*
 * Keeps six sorted lists over the same targets, one for each edge and centre line, so that a
 * search near a coordinate is a binary search and a short walk. Each entry carries the target's
 * place in the original list, because sorting loses that order. The lists are filled once in the
 * constructor; a target that moves needs a new index.
 */
#include "pages/edit/provider/align/align_target_index.h"

#include <algorithm>
#include <cmath>

namespace {

double lineOf(const QRectF& r, AlignTargetIndex::Line line)
{
    using L = AlignTargetIndex::Line;
    switch (line) {
    case L::left: return r.left();
    case L::right: return r.right();
    case L::centreX: return r.left() + r.width() / 2;
    case L::top: return r.top();
    case L::bottom: return r.bottom();
    case L::centreY: return r.top() + r.height() / 2;
    }
    return 0;
}

} // namespace

AlignTargetIndex::AlignTargetIndex(std::vector<Target> targets)
    : m_targets(std::move(targets))
{
    // The enumerators of Line number the lists, so a new one needs both this bound and the size of
    // m_sorted raised.
    for (int line = 0; line < 6; ++line) {
        std::vector<Entry>& sorted = m_sorted[line];
        sorted.reserve(m_targets.size());
        for (int i = 0; i < int(m_targets.size()); ++i) {
            const double value = lineOf(m_targets[size_t(i)].rect, Line(line));
            // A frame that is not a number can never come near anything.
            if (!std::isnan(value))
                sorted.push_back({value, i});
        }
        // The comparison needs values that can be ordered; a NaN among them would break the sort.
        std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.value < b.value; });
    }
}

void AlignTargetIndex::near(Line line, double value, double distance, std::vector<int>& out) const
{
    if (std::isnan(value))
        return;
    const std::vector<Entry>& sorted = m_sorted[int(line)];
    auto it = std::lower_bound(sorted.begin(), sorted.end(), value - distance,
                               [](const Entry& e, double v) { return e.value < v; });
    // The walk includes both ends of the range and the test below drops them: for value 10 and
    // distance 2 it visits 8 to 12 but takes neither 8 nor 12.
    for (; it != sorted.end() && it->value <= value + distance; ++it) {
        if (std::abs(it->value - value) < distance)
            out.push_back(it->index);
    }
}
