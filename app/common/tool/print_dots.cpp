/*
 * Converts each side to whole dots separately; 0 marks an unusable side and makes the whole size
 * null.
 */
#include "common/tool/print_dots.h"

#include <climits>
#include <cmath>

int PrintDots::side(double millimetres, double dpi)
{
    const double dots = millimetres / 25.4 * dpi;
    // Both factors are checked because two negatives would multiply to a plausible positive count.
    if (!std::isfinite(dots) || !(millimetres > 0) || !(dpi > 0) || dots >= double(INT_MAX))
        return 0;
    // A side shorter than half a dot still prints one.
    return std::max(1, int(std::lround(dots)));
}

PrintDots PrintDots::of(const QSizeF& millimetres, double dpi)
{
    const QSize dots(side(millimetres.width(), dpi), side(millimetres.height(), dpi));
    // QSize::isEmpty is true when either side is 0.
    if (dots.isEmpty())
        return {};
    return {dots, dpi};
}
