/*
 * Checks two rectangle helpers: a containment test whose edges are not all treated alike, and a
 * copy that replaces chosen parts of a rectangle.
 */
#include "common/extension/rect_extension.h"

#include <gtest/gtest.h>

TEST(RectExtension, ContainsRectEdges)
{
    // Left and top edges belong to the outer rectangle, right and bottom do not: an inner one from
    // 10 with width 90 ends at 100 and is refused.
    const QRectF outer(0, 0, 100, 50);
    const struct {
        const char* name;
        QRectF inner;
        bool contained;
    } cases[] = {
        {"equal rectangle: right and bottom edges lie outside", outer, false},
        {"touching left and top", QRectF(0, 0, 99, 49), true},
        {"strictly inside", QRectF(10, 10, 20, 20), true},
        {"reaching the right edge", QRectF(10, 10, 90, 20), false},
        {"reaching the bottom edge", QRectF(10, 10, 20, 40), false},
        {"sticking out left", QRectF(-1, 10, 20, 20), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RectEX::containsRect(outer, c.inner), c.contained);
    }
}

TEST(RectExtension, CopyReplacesOnlyGivenParts)
{
    const QRectF rect(1, 2, 3, 4);
    EXPECT_EQ(RectEX::copyLTWHWith(rect, {}), rect);
    // A new left moves the rectangle and keeps its width, so the right edge goes from 4 to 13.
    EXPECT_EQ(RectEX::copyLTWHWith(rect, {.left = 10}), QRectF(10, 2, 3, 4));
    EXPECT_EQ(RectEX::copyLTWHWith(rect, {.top = 5, .height = 9}), QRectF(1, 5, 3, 9));
    EXPECT_EQ(RectEX::copyLTWHWith(rect, {.width = 7}), QRectF(1, 2, 7, 4));
}
