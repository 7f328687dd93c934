/*
 * Checks the swap of width and height for rotated frames and the conversion of millimetres to
 * printer dots.
 */
#include "common/color/frame_geometry.h"

#include <gtest/gtest.h>

TEST(FrameGeometry, Rotate0RectSwapsOnlyAtQuarterTurns)
{
    const QRectF rect(10, 20, 40, 10);  // centre (30, 25)
    // Same centre with the sides swapped: left 30 - 5 = 25, top 25 - 20 = 5.
    const QRectF swapped(25, 5, 10, 40);
    const struct {
        double rotation;
        QRectF expected;
    } cases[] = {{0, rect}, {180, rect}, {45, rect}, {90, swapped}, {270, swapped}, {-90, rect}, {360, rect}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        EXPECT_EQ(getRotate0Rect(rect, c.rotation), c.expected);
    }
    EXPECT_EQ(getRotate90Rect(rect).center(), rect.center());
    EXPECT_EQ(getRotate90Rect(getRotate90Rect(rect)), rect);
}

TEST(FrameGeometry, CanvasMarginRoundsUpToDots)
{
    // The cases fit 203 dots per 25.4 mm: 1 mm is 7.99 dots, giving 8, and 0.01 mm is 0.08, giving
    // 1.
    const struct {
        double mm;
        int dots;
    } cases[] = {{0, 0}, {1, 8}, {25.4, 203}, {2, 16}, {0.01, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mm);
        EXPECT_EQ(getCanvasMargin(c.mm), c.dots);
    }
}
