#pragma once
// The printed size of a PDF417 code from the length of its content.
#include <QSizeF>
#include <QString>

namespace PDF417SizeCalculator {

// Millimetres: 38 wide, 2 per row of 16 UTF-16 code units plus 6 high; the zero size above
// 90 rows.
QSizeF calculator417Size(const QString& content);

} // namespace PDF417SizeCalculator
