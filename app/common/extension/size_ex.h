#pragma once
// Fitting and bounding of sizes (labels into the canvas, pictures into element frames).
#include <QSizeF>

namespace SizeEX {

struct ZoomResult {
    QSizeF newSize;
    double scale = 1;
    bool operator==(const ZoomResult&) const = default;
};

// Scales `size` by the smaller of (A − padding) / w and (B − padding) / h for the target (A, B).
ZoomResult zoomInOtherSize(QSizeF size, QSizeF target, double padding = 0);
// Shrinks a side above `maximum` to it, then enlarges so that both sides reach `minimum`.
QSizeF checkOutofValue(const QSizeF& size, double maximum, double minimum, bool checkMax = true);
// The size whose longer side equals `value`, aspect kept.
QSizeF scaleSizeToMaxValue(const QSizeF& size, double value);

} // namespace SizeEX
