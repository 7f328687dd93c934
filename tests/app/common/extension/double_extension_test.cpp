/*
 * Checks the short texts shown for lengths, given in millimetres and optionally turned into
 * inches, and the rounding of numbers to two decimals.
 */
#include "common/extension/double_extension.h"

#include <gtest/gtest.h>

TEST(DoubleExtension, MeasurementTexts)
{
    // 30 mm is 1.18 inches and shows as 1.2. A whole result loses its decimal, a half goes away
    // from zero (-3.25 gives -3.3), and negative zero shows no sign.
    const struct {
        double mm;
        bool inch;
        const char* text;
    } cases[] = {
        {25.4, true, "1"}, {10, false, "10"}, {12.34, false, "12.3"}, {12.36, false, "12.4"},
        {50.8, true, "2"}, {30, true, "1.2"}, {0, false, "0"}, {-0.0, false, "0"}, {-3.25, false, "-3.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mm);
        EXPECT_EQ(doubleExtione::measurementFix(c.mm, c.inch), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(doubleExtione::stringToIntOrDouble(3.0), "3");
    EXPECT_EQ(doubleExtione::stringToIntOrDouble(2.24), "2.2");
}

TEST(DoubleExtension, ToFixedRoundsToTwoDecimals)
{
    EXPECT_DOUBLE_EQ(doubleExtione::toFixed(0.12345), 0.12);
    EXPECT_DOUBLE_EQ(doubleExtione::toFixed(2.5), 2.5);
    EXPECT_DOUBLE_EQ(doubleExtione::toFixed(1.006), 1.01);
    EXPECT_DOUBLE_EQ(doubleExtione::toFixed(-7.004), -7.0);
}
