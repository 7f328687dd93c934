#pragma once
// Pictures as the bytes of a PNG file, for tests that store, serve or compare picture files.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

QByteArray pngBytes(const QImage& image);
// A `size` picture (32-bit ARGB) of one `color`.
QByteArray pngBytes(QSize size, QColor color);
