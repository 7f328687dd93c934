#pragma once
// Geometry helpers for turned element frames and the label's printable margin in dots.
#include <QRectF>

// The rectangle about the same centre with width and height swapped.
QRectF getRotate90Rect(const QRectF& rect);
// Swapped when the rotation is exactly 90 or 270 degrees, otherwise unchanged.
QRectF getRotate0Rect(const QRectF& rect, double rotationDegrees);
// Millimetres to 203-dpi dots, rounded up.
int getCanvasMargin(double millimetres);
