/*
 * Scales sizes by one factor for both sides, so the aspect is kept.
 */
#include "common/extension/size_ex.h"

#include <algorithm>

namespace SizeEX {

// The padding comes off each dimension once, not once per side: 100 x 50 into 220 x 220 with
// padding 20 gives min(2, 4) = 2. Both sides of the size must be above zero.
ZoomResult zoomInOtherSize(QSizeF size, QSizeF target, double padding)
{
    const double scale = std::min((target.width() - padding) / size.width(), (target.height() - padding) / size.height());
    return {QSizeF(size.width() * scale, size.height() * scale), scale};
}

QSizeF checkOutofValue(const QSizeF& size, double maximum, double minimum, bool checkMax)
{
    const double w = size.width();
    const double h = size.height();
    // A size without area has no aspect to keep; scaling it would give infinities.
    if (w <= 0 || h <= 0)
        return size;
    double factor = 1;
    if (checkMax && (w > maximum || h > maximum))
        factor = std::min(maximum / w, maximum / h);
    if (w * factor >= minimum && h * factor >= minimum)
        return QSizeF(w * factor, h * factor);
    // The minimum wins over the maximum: 400 x 10 with maximum 100 and minimum 20 becomes 800 x
    // 20.
    return size * std::max(minimum / w, minimum / h);
}

QSizeF scaleSizeToMaxValue(const QSizeF& size, double value)
{
    const double w = size.width();
    const double h = size.height();
    if (w <= 0 && h <= 0)
        return size;
    // 200 x 100 with value 50 gives 50 x 25.
    if (w > h)
        return QSizeF(value, value / (w / h));
    return QSizeF(value / (h / w), value);
}

} // namespace SizeEX
