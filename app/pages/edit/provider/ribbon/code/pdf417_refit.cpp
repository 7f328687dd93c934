/*
 * Scales the printed PDF417 size to a given height, keeping its proportions, and gives no value
 * when either side is not positive.
 */
#include "pages/edit/provider/ribbon/code/pdf417_refit.h"

#include "tool/image/pdf417_size_calculator.h"

namespace Pdf417Refit {

std::optional<double> widthFor(const QString& content, double height)
{
    const QSizeF size = PDF417SizeCalculator::calculator417Size(content);
    if (size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    // A printed size of 38 by 8 at height 80 gives 380.
    return size.width() / size.height() * height;
}

} // namespace Pdf417Refit
