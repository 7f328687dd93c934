#pragma once
// How the spreadsheet binding sizes new and rebound elements: text laid out on one line per line
// break, without width limit, in the family "PingFang" at weight 400; lengths in dots and mm.
#include <QSizeF>
#include <QString>

namespace ExcelTextMeasure {

inline constexpr double kDotsPerInch = 203;
// The pixel sizes new bound elements are measured at: texts, and a barcode's human-readable line.
inline constexpr double kTextPixels = 25;
inline constexpr double kBarcodePixels = 21;

inline double dotsToMm(double dots) { return dots / kDotsPerInch * 25.4; }
inline double mmToDots(double mm) { return mm / 25.4 * kDotsPerInch; }

// The laid-out size of the text at that pixel size; the measured pixels count as dots.
QSizeF measure(const QString& text, double pixelSize);

} // namespace ExcelTextMeasure
