#include "common/extension/size_ex.h"

#include <algorithm>

namespace SizeEX {

ZoomResult zoomInOtherSize(QSizeF size, QSizeF target, double padding)
{
    const double scale = std::min((target.width() - padding) / size.width(), (target.height() - padding) / size.height());
    return {QSizeF(size.width() * scale, size.height() * scale), scale};
}

} // namespace SizeEX
