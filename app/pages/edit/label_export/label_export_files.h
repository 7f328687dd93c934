#pragma once
// Turning a captured label into export files: the resolution they state, the PDF capture's
// pixel ratio and page, and a safe file name made from the label's name.
#include "common/tool/pdf_page_format.h"

#include <QImage>
#include <QSizeF>
#include <QString>

namespace LabelExportFiles {

// The resolution the picture's file states (PNG pHYs, JPEG density).
void setDotsPerInch(QImage& picture, double dpi);
// Picture pixels per board pixel of the PDF capture: 1 for a label over 100 mm either way, else 2.
double pdfPixelRatio(const QSizeF& labelMM);
// One page of exactly the label's size, without margins.
PdfPageFormat getPdfPageFormat(const QSizeF& labelMM);
// The label's name as a file name with `extension` ("png"): without quotes, path separators,
// characters that file systems refuse or control characters, and short enough for any of them.
QString exportFileName(const QString& labelName, const QString& extension);

} // namespace LabelExportFiles
