/*
 * Works out the strip's geometry without stored state, for both painting and hit-testing. Slots
 * have equal length and start at the left edge; tabIndexAt divides by that length, while labelRect
 * and outline receive it from the caller. Both sides need the same width, count and limit, or taps
 * would miss the painted tabs.
 */
#include "widget/tab/tab_frame.h"

#include <algorithm>
#include <cmath>

namespace tab_frame {

double tabLength(double width, int tabCount, double maxLength)
{
    if (tabCount <= 0)
        return std::max(0.0, maxLength);
    // Three tabs in 600 with a limit of 150 get 150 each, not 200, leaving the last 150 bare.
    return std::clamp(width / tabCount, 0.0, std::max(0.0, maxLength));
}

std::optional<int> tabIndexAt(QPointF point, double width, int tabCount, double maxLength, double extent)
{
    const double length = tabLength(width, tabCount, maxLength);
    const double total = std::min(tabCount * length, width);
    if (point.y() < 0 || point.y() > extent || point.x() < 0 || point.x() > total || length <= 0)
        return std::nullopt;
    // A point exactly on the strip's right end passes the test above but floors to tabCount, hence
    // the second check.
    const int index = int(std::floor(point.x() / length));
    if (index < 0 || index >= tabCount)
        return std::nullopt;
    return index;
}

QRectF labelRect(int index, QSizeF labelSize, double length, double extent)
{
    const double w = std::min(labelSize.width(), length);
    const double h = std::min(labelSize.height(), extent);
    return QRectF(index * length + (length - w) / 2, (extent - h) / 2, w, h);
}

QPainterPath outline(QSizeF size, double extent, double progress, double length, const TabBorderRadius& r)
{
    const double W = size.width(), H = size.height(), E = extent;
    const double s = progress * length;
    const double e = s + length;
    double a = r.bottomLeft.x();
    // The right foot shrinks to the room left: W = 310, e = 300 and radius 20 give 10.
    if (r.bottomLeft.x() > 0 && W - e < r.bottomLeft.x())
        a = W - e;
    double b = r.bottomRight.x();
    if (r.bottomRight.x() > 0 && s < r.bottomRight.x())
        b = s;

    QPainterPath path(QPointF(0, H));
    path.lineTo(W, H);
    path.lineTo(W, E);
    path.lineTo(std::min(W, e + a), E);
    path.quadTo(QPointF(e, E), QPointF(e, E - r.bottomLeft.y()));
    path.lineTo(e, r.topLeft.y());
    path.quadTo(QPointF(e, 0), QPointF(e - r.topLeft.x(), 0));
    path.lineTo(s + r.topRight.x(), 0);
    path.quadTo(QPointF(s, 0), QPointF(s, r.topRight.y()));
    path.lineTo(s, E - r.bottomRight.y());
    path.quadTo(QPointF(s, E), QPointF(std::max(0.0, s - b), E));
    path.lineTo(0, E);
    path.closeSubpath();
    return path;
}

} // namespace tab_frame
