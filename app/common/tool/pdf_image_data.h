#pragma once
// The sample data of one PDF image: a picture flattened onto white and packed in the smallest
// lossless form (1-bit, 8-bit grey or 8-bit RGB), then deflated.
#include <QByteArray>
#include <QImage>

struct PdfImageData {
    int width = 0;
    int height = 0;
    const char* colorSpace = "DeviceGray";
    int bitsPerComponent = 8;
    QByteArray deflated;  // FlateDecode stream data
};

namespace PdfImageDataEX {

// Empty `deflated` when the picture is null or cannot be compressed.
PdfImageData encode(const QImage& image);

} // namespace PdfImageDataEX
