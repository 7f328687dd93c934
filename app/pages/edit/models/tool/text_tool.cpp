#include "pages/edit/models/tool/text_tool.h"

#include <cmath>
#include <limits>

namespace TextTool {

namespace {

// x × 10 is exact in the 64-bit mantissa of long double, so halves are real halves and round away
// from zero, as a fixed-point text with one fraction digit does.
static_assert(std::numeric_limits<long double>::digits >= 64, "needs an extended long double");

} // namespace

double lineSpacingConvert(int mode, double lineSpacing)
{
    if (mode == 1)
        return lineSpacing / 5;
    if (mode != 0)
        return lineSpacing;
    if (!(std::abs(lineSpacing) < 1e15))
        return lineSpacing * 0.276 + 1.38;
    const long double magnitude = std::floor(std::abs(static_cast<long double>(lineSpacing)) * 10 + 0.5L);
    const long double tenths = lineSpacing < 0 ? -magnitude : magnitude;
    // (tenths / 10) × 0.276 + 1.38 = (276 × tenths + 13800) / 10000, all in whole numbers.
    const long double numerator = 276 * tenths + 13800;
    if (numerator == 0)
        return 0.01;
    return static_cast<double>(numerator) / 10000.0;
}

} // namespace TextTool
