/*
 * Turns a picture into compressed PDF samples. The picture is first flattened to opaque RGB32,
 * then scanned for the narrowest class that holds every pixel exactly, packed row by row in that
 * class and deflated with zlib. The packers rely on that order: they read only what the
 * classification has shown to be sufficient.
 */
#include "common/tool/pdf_image_data.h"

#include <QPainter>

#include <zlib.h>

namespace {

// Labels are mostly black and white: deflate's fastest level already shrinks them well.
constexpr int kDeflateLevel = 1;

QByteArray deflate(const QByteArray& raw)
{
    // compressBound gives the worst-case output size, so incompressible input still fits.
    // compress2 takes this as the capacity and overwrites it with the bytes actually written,
    // hence the resize afterwards.
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
                  uLong(raw.size()), kDeflateLevel)
        != Z_OK)
        return {};
    out.resize(qsizetype(size));
    return out;
}

QImage flattenedOnWhite(const QImage& image)
{
    // Without an alpha channel there is nothing to blend, so a format conversion is enough.
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels; the fill must come before drawing, or transparent
    // areas would show garbage.
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

enum class ColorClass { blackWhite, grey, rgb };

// Finds the narrowest class for the whole picture. One coloured pixel settles it and ends the
// scan, while a grey one is only remembered, because a later pixel may still be coloured.
ColorClass classify(const QImage& rgb32)
{
    ColorClass found = ColorClass::blackWhite;
    for (int y = 0; y < rgb32.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        for (int x = 0; x < rgb32.width(); ++x) {
            // The mask drops the top byte, so opaque black 0xFF000000 compares equal to 0.
            const QRgb p = row[x] & 0xFFFFFF;
            if (p == 0 || p == 0xFFFFFF)
                continue;
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                return ColorClass::rgb;
            found = ColorClass::grey;
        }
    }
    return found;
}

QByteArray packBits(const QImage& rgb32)
{
    // Rows start on a byte boundary, so the width is rounded up: 10 pixels take (10 + 7) / 8 = 2
    // bytes, the last 6 bits being padding.
    const int rowBytes = (rgb32.width() + 7) / 8;
    // The zero fill matters: the loop only sets white bits, leaving black pixels and padding at 0.
    QByteArray raw(qsizetype(rowBytes) * rgb32.height(), '\0');
    for (int y = 0; y < rgb32.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        // The leftmost pixel goes into the highest bit: x = 10 lands in byte 1 under the mask 0x80
        // >> 2 = 0x20.
        uchar* out = reinterpret_cast<uchar*>(raw.data()) + qsizetype(y) * rowBytes;
        for (int x = 0; x < rgb32.width(); ++x) {
            // In DeviceGray a set bit is white.
            if ((row[x] & 0xFFFFFF) != 0)
                out[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    return raw;
}

// One byte per pixel without row padding. Red alone is enough because classify found all three
// channels equal.
QByteArray packGrey(const QImage& rgb32)
{
    QByteArray raw(qsizetype(rgb32.width()) * rgb32.height(), Qt::Uninitialized);
    uchar* out = reinterpret_cast<uchar*>(raw.data());
    for (int y = 0; y < rgb32.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        for (int x = 0; x < rgb32.width(); ++x)
            *out++ = uchar(qRed(row[x]));
    }
    return raw;
}

QByteArray packRgb(const QImage& rgb32)
{
    QByteArray raw(qsizetype(rgb32.width()) * rgb32.height() * 3, Qt::Uninitialized);
    uchar* out = reinterpret_cast<uchar*>(raw.data());
    for (int y = 0; y < rgb32.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        for (int x = 0; x < rgb32.width(); ++x) {
            *out++ = uchar(qRed(row[x]));
            *out++ = uchar(qGreen(row[x]));
            *out++ = uchar(qBlue(row[x]));
        }
    }
    return raw;
}

} // namespace

namespace PdfImageDataEX {

PdfImageData encode(const QImage& image)
{
    PdfImageData data;
    // A null picture returns the defaults: zero size and no data. After a failed compression the
    // size is set but the data is empty, so callers test `deflated`.
    if (image.isNull())
        return data;
    const QImage rgb32 = flattenedOnWhite(image);
    data.width = rgb32.width();
    data.height = rgb32.height();
    // The defaults are DeviceGray at 8 bits, so each case changes only what differs from them.
    switch (classify(rgb32)) {
    case ColorClass::blackWhite:
        data.bitsPerComponent = 1;
        data.deflated = deflate(packBits(rgb32));
        break;
    case ColorClass::grey:
        data.deflated = deflate(packGrey(rgb32));
        break;
    case ColorClass::rgb:
        data.colorSpace = "DeviceRGB";
        data.deflated = deflate(packRgb(rgb32));
        break;
    }
    return data;
}

} // namespace PdfImageDataEX
