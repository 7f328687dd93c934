#pragma once
// Reads back what a roll-label printer driver sends the printer: the raster lines of each page of
// the DYMO LabelWriter command stream, as pictures of the printed dots (black on white).
#include <QByteArray>
#include <QImage>
#include <QList>

namespace LabelRaster {

// The pages of the stream, each as wide as its lines and as long as its fed lines; empty when
// the stream holds a command this reader does not know.
QList<QImage> dymoPages(const QByteArray& stream);

} // namespace LabelRaster
