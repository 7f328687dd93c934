#pragma once
// The missing-picture placeholder drawn where an element's picture cannot be had: the brand's
// asset centred at its own size.
// Safe from any thread (printing draws labels on worker threads).
#include <QRectF>

class QPainter;

namespace PicturePlaceholder {

inline constexpr const char* kAsset = "assets/icons/null_image@2x.png";
inline constexpr const char* kSecondBrandAsset = "assets/druma/icons/null_image@2x.png";

// brandAsset: the second brand takes its own asset (frames do).
void paint(QPainter& painter, const QRectF& box, bool brandAsset = false);

} // namespace PicturePlaceholder
