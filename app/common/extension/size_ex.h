#pragma once
// Fitting one size into another.
#include <QSizeF>

namespace SizeEX {

struct ZoomResult {
    QSizeF newSize;
    double scale = 1;
    bool operator==(const ZoomResult&) const = default;
};

// Scales `size` by the smaller of (A − padding) / w and (B − padding) / h for the target (A, B).
ZoomResult zoomInOtherSize(QSizeF size, QSizeF target, double padding = 0);

} // namespace SizeEX
