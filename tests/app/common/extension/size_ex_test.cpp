/*
 * Checks three ways of scaling a size with its aspect kept: fitting it into another size less a
 * padding, bringing it between a minimum and a maximum, and setting its longer side to a given
 * value.
 */
#include "common/extension/size_ex.h"

#include <gtest/gtest.h>

TEST(SizeExtension, ZoomIntoOtherSizeTakesPaddingOnce)
{
    // The padding leaves 400 × 300, which allows factors 4 and 6, and the smaller wins. Taken on
    // both sides, it would leave 200 and give 2.
    const SizeEX::ZoomResult result = SizeEX::zoomInOtherSize(QSizeF(100, 50), QSizeF(600, 500), 200);
    EXPECT_DOUBLE_EQ(result.scale, 4);
    EXPECT_EQ(result.newSize, QSizeF(400, 200));
    EXPECT_DOUBLE_EQ(SizeEX::zoomInOtherSize(QSizeF(100, 50), QSizeF(600, 500)).scale, 6);
}

TEST(SizeExtension, CheckOutOfValue)
{
    const struct {
        QSizeF size;
        bool checkMax;
        QSizeF expected;
    } cases[] = {
        {{2000, 500}, true, {1000, 250}},
        {{30, 10}, true, {120, 40}},
        {{500, 300}, true, {500, 300}},
        {{2000, 500}, false, {2000, 500}},
        // Shrinking to the maximum would push the short side under the minimum: the minimum wins.
        {{4000, 100}, true, {1600, 40}},
        {{0, 10}, true, {0, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width());
        EXPECT_EQ(SizeEX::checkOutofValue(c.size, 1000, 40, c.checkMax), c.expected);
    }
}

TEST(SizeExtension, ScaleToMaxValueKeepsAspect)
{
    EXPECT_EQ(SizeEX::scaleSizeToMaxValue(QSizeF(200, 100), 50), QSizeF(50, 25));
    EXPECT_EQ(SizeEX::scaleSizeToMaxValue(QSizeF(100, 200), 50), QSizeF(25, 50));
    EXPECT_EQ(SizeEX::scaleSizeToMaxValue(QSizeF(80, 80), 40), QSizeF(40, 40));
    EXPECT_EQ(SizeEX::scaleSizeToMaxValue(QSizeF(0, 0), 40), QSizeF(0, 0));
}
