#pragma once
// The first page of a printed PDF as a picture, drawn by pdftoppm at 203 dpi, the printers'
// resolution, unless told another.
#include <QByteArray>
#include <QImage>
#include <QString>

// A null image when the page cannot be drawn; a copy of the PNG stays at `keepAs` when it is
// named.
QImage firstPdfPage(const QByteArray& pdf, const QString& keepAs = {}, int dpi = 203);
