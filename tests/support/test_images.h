#pragma once
// Pictures as the bytes of a PNG or JPEG file, for tests that store, serve or compare picture files.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

QByteArray pngBytes(const QImage& image);
// A `size` picture (32-bit ARGB) of one `color`.
QByteArray pngBytes(QSize size, QColor color);

// A JPEG that shows `upright` when its orientation tag (1 to 8, as cameras write it) is obeyed:
// the pixels are stored turned or mirrored the other way, as a phone held on its side stores them.
QByteArray orientedJpegBytes(const QImage& upright, int orientation);
