#include "support/test_images.h"

#include <QBuffer>
#include <QTransform>

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray pngBytes(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return pngBytes(image);
}

namespace {

// The stored pixels whose shown picture, by the tag, is `upright`: each tag's turn undone.
QImage storedFor(const QImage& upright, int orientation)
{
    const auto turned = [&upright](int degrees) { return upright.transformed(QTransform().rotate(degrees)); };
    switch (orientation) {
    case 2: return upright.mirrored(true, false);
    case 3: return turned(180);
    case 4: return upright.mirrored(false, true);
    case 5: return turned(90).mirrored(true, false); // across the main diagonal
    case 6: return turned(-90);                      // shown a quarter turn clockwise
    case 7: return turned(90).mirrored(false, true); // across the other diagonal
    case 8: return turned(90);                       // shown a quarter turn anticlockwise
    default: return upright;
    }
}

// An Exif APP1 segment holding only the orientation: a big-endian TIFF header and one IFD entry.
QByteArray orientationSegment(int orientation)
{
    QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08", 8);     // byte order, magic, IFD at 8
    tiff += QByteArray("\x00\x01", 2);                       // one entry
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8); // Orientation, SHORT, count 1
    tiff += char(0);
    tiff += char(orientation);
    tiff += QByteArray(2, '\0');                             // value padding
    tiff += QByteArray(4, '\0');                             // no next IFD
    const QByteArray payload = QByteArray("Exif\x00\x00", 6) + tiff;
    const int length = int(payload.size()) + 2;
    return QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff) + payload;
}

} // namespace

QByteArray orientedJpegBytes(const QImage& upright, int orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    storedFor(upright, orientation).save(&buffer, "JPEG", 95);
    // Right after the start-of-image marker.
    return jpeg.left(2) + orientationSegment(orientation) + jpeg.mid(2);
}
