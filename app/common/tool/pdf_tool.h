#pragma once
// PDF documents made of pictures, one picture per page: the pages of print jobs and the PDF
// export of a label. Pictures are written losslessly (1-bit when black and white, else 8-bit grey
// or RGB, deflated), so label barcodes reach the printer exactly as drawn.
#include "common/tool/pdf_page_format.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

struct PdfResult {
    QByteArray bytes;  // a complete PDF file
    QString error;     // why nothing was made
    bool ok() const { return error.isEmpty(); }
};

namespace PdfTool {

// One page per image, in order, every page of `format`. An image of exactly the page's dots at
// `dpi` (PrintDots of the page less its margins) is placed one to one from the page's top left;
// a smaller one is centred and scaled to fit inside the page less its margins, its aspect ratio
// kept. An image with more dots than the page has at `dpi` is refused, never resampled.
PdfResult imageToPDFList(const PdfPageFormat& format, const QList<QImage>& images, double dpi);
// One page at 720 dots per inch (the label export).
PdfResult imageToPDF(const PdfPageFormat& format, const QImage& image);

} // namespace PdfTool
