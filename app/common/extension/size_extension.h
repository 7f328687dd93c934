#pragma once
// Fitting and bounding of sizes (labels into the canvas, pictures into element frames).
#include <QSizeF>

namespace SizeEX {

struct ZoomResult {
    QSizeF newSize;
    double scale = 0;
    bool operator==(const ZoomResult&) const = default;
};

// Scales `size` to fit into `other` less `padding` in each dimension, aspect kept.
ZoomResult zoomInOtherSize(const QSizeF& size, const QSizeF& other, double padding = 0);
// Shrinks a side above `maximum` to it, then enlarges so that both sides reach `minimum`.
QSizeF checkOutofValue(const QSizeF& size, double maximum, double minimum, bool checkMax = true);
// The size whose longer side equals `value`, aspect kept.
QSizeF scaleSizeToMaxValue(const QSizeF& size, double value);

} // namespace SizeEX
