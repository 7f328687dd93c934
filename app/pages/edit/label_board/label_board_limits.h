#pragma once
// What a label board draws at most, whatever a label claims: far above any real label, low
// enough that no picture, capture or paint can ask for more memory or time than a machine has.
#include <QRectF>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace LabelBoardLimits {

// Element frames: position and size in board pixels (about 25 m at 8 per millimetre).
inline constexpr double kMaxElementDots = 200'000;
// Elements drawn on one board, in layer order; the rest of a larger list is not drawn.
inline constexpr qsizetype kMaxElements = 100'000;
// Pixels of one capture of the label (the print road's limit for one label too).
inline constexpr double kMaxCapturePixels = 40'000'000;

// A frame the board can draw: finite, not negative in size, its corner within kMaxElementDots.
inline bool drawable(const QRectF& frame)
{
    for (const double v : {frame.x(), frame.y()})
        if (!std::isfinite(v) || std::abs(v) > kMaxElementDots)
            return false;
    for (const double v : {frame.width(), frame.height()})
        if (!std::isfinite(v) || v < 0)
            return false;
    return true;
}

// The part of a drawable frame the board draws: at most kMaxElementDots a side, so that a box
// grown past it by a very long text still shows the text's first part.
inline QRectF drawnPart(const QRectF& frame)
{
    return QRectF(frame.topLeft(), QSizeF(std::min(frame.width(), kMaxElementDots), std::min(frame.height(), kMaxElementDots)));
}

} // namespace LabelBoardLimits
