/*
 * Swaps a frame's sides about its centre for a quarter turn, and turns a margin in millimetres
 * into whole dots.
 */
#include "common/color/frame_geometry.h"

#include <cmath>

QRectF getRotate90Rect(const QRectF& rect)
{
    const QPointF centre = rect.center();
    const double newWidth = rect.height();
    const double newHeight = rect.width();
    return QRectF(centre.x() - newWidth / 2, centre.y() - newHeight / 2, newWidth, newHeight);
}

QRectF getRotate0Rect(const QRectF& rect, double rotationDegrees)
{
    // The angle is not normalised first: -90 or 450 degrees leaves the frame unchanged.
    if (rotationDegrees == 90 || rotationDegrees == 270)
        return getRotate90Rect(rect);
    return rect;
}

int getCanvasMargin(double millimetres)
{
    // 10 mm gives 79.92 dots and so 80.
    return int(std::ceil(millimetres / 25.4 * 203));
}
