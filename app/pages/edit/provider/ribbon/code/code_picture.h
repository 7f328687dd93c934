#pragma once
// Pictures of barcode and two-dimensional code contents: dark modules in opaque black over a
// transparent picture of the asked size. Content the symbology refuses gives no picture and
// the reason, so that nothing readable is drawn for it.
#include "pages/edit/models/ribbon_enum.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace CodePicture {

struct Picture {
    QImage image;   // ARGB32, the asked size; null when refused
    QString error;  // why the content cannot be drawn
    bool ok() const { return error.isEmpty(); }
};

// The bars of the content after the symbology's own completion (check digits of EAN and UPC),
// stretched over the whole width and height.
Picture barcode(BarcodeEncodingType symbology, const QString& content, const QSize& size);
// The module grid of the content stretched over the whole picture.
Picture qrcode(QrcodeEncodingType symbology, const QString& content, const QSize& size);

} // namespace CodePicture
