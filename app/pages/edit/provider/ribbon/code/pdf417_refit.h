#pragma once
// The frame width a PDF417 code needs for its content at a given height: the printed size's
// aspect (38 mm by 2 mm per row of 16 characters plus 6 mm) times the height.
#include <QString>

#include <optional>

namespace Pdf417Refit {

// None when the content is beyond the size rule's 90 rows; the element then keeps its width.
std::optional<double> widthFor(const QString& content, double height);

} // namespace Pdf417Refit
