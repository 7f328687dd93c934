#pragma once
// Turning a captured label into export files: the rounded-corner cut, PNG, JPEG on white, the
// PDF capture's pixel ratio, and a safe file name made from the label's name.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <optional>

namespace LabelExportFiles {

// The picture with its corners cut round (transparent) and, when given, `bgColor` under it.
QImage roundCorners(const QImage& picture, double radius, const std::optional<QColor>& bgColor = {});
// The resolution the picture's file states (PNG pHYs, JPEG density).
void setDotsPerInch(QImage& picture, double dpi);
std::optional<QByteArray> toPng(const QImage& picture);
// Real JPEG, so that a file named .jpg opens as what its name says in every program: the
// picture flattened onto white first, since JPEG has no transparency.
std::optional<QByteArray> toJpeg(const QImage& picture);
// Picture pixels per board pixel of the PDF capture: 1 for a label over 100 mm either way, else 2.
double pdfPixelRatio(const QSizeF& labelMM);
// The label's name as a file name with `extension` ("png"): without quotes, path separators,
// characters that file systems refuse or control characters, and short enough for any of them.
QString exportFileName(const QString& labelName, const QString& extension);

} // namespace LabelExportFiles
