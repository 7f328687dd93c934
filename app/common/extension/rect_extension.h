#pragma once
// Rectangle edits and tests of the element frames.
#include <QRectF>

#include <optional>

namespace RectEX {

struct LTWH {
    std::optional<double> left;
    std::optional<double> top;
    std::optional<double> width;
    std::optional<double> height;
};

// The rectangle with the given parts replaced and the others kept.
QRectF copyLTWHWith(const QRectF& rect, const LTWH& parts);
// True when all four corners of `other` lie inside `rect`; the right and bottom edges are
// outside, the left and top edges inside.
bool containsRect(const QRectF& rect, const QRectF& other);

} // namespace RectEX
