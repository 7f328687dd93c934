#pragma once
// What a label board draws at most, whatever a label claims: far above any real label, low
// enough that no picture, capture or paint can ask for more memory or time than a machine has.
#include <QRectF>
#include <QtGlobal>

#include <cmath>

namespace LabelBoardLimits {

// Element frames: position and size in board pixels (about 25 m at 8 per millimetre).
inline constexpr double kMaxElementDots = 200'000;
// Elements drawn on one board, in layer order; the rest of a larger list is not drawn.
inline constexpr qsizetype kMaxElements = 100'000;
// Pixels of one capture of the label (the print road's limit for one label too).
inline constexpr double kMaxCapturePixels = 40'000'000;

// A frame the board can draw: finite, not negative in size, within kMaxElementDots.
inline bool drawable(const QRectF& frame)
{
    const double values[] = {frame.x(), frame.y(), frame.width(), frame.height()};
    for (const double v : values)
        if (!std::isfinite(v) || std::abs(v) > kMaxElementDots)
            return false;
    return frame.width() >= 0 && frame.height() >= 0;
}

} // namespace LabelBoardLimits
