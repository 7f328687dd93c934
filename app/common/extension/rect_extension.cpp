/*
 * Replaces chosen parts of a rectangle and tests whether one rectangle lies within another, corner
 * by corner.
 */
#include "common/extension/rect_extension.h"

namespace RectEX {

namespace {

bool containsPoint(const QRectF& rect, const QPointF& p)
{
    return p.x() >= rect.left() && p.x() < rect.right() && p.y() >= rect.top() && p.y() < rect.bottom();
}

} // namespace

QRectF copyLTWHWith(const QRectF& rect, const LTWH& parts)
{
    // Left and width are separate parts: a new left alone moves the rectangle, it does not stretch
    // it.
    return QRectF(parts.left.value_or(rect.left()), parts.top.value_or(rect.top()),
                  parts.width.value_or(rect.width()), parts.height.value_or(rect.height()));
}

bool containsRect(const QRectF& rect, const QRectF& other)
{
    // As the right and bottom edges are outside, a rectangle does not contain itself.
    return containsPoint(rect, other.topLeft()) && containsPoint(rect, other.topRight())
        && containsPoint(rect, other.bottomLeft()) && containsPoint(rect, other.bottomRight());
}

} // namespace RectEX
