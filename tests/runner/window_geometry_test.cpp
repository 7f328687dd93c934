/*
 * Checks that scaledWindowRect multiplies origin and size by dpi / 96: at 144 the factor is 1.5,
 * so 1280 x 720 becomes 1920 x 1080.
 */
#include "runner/window_geometry.h"

#include <gtest/gtest.h>

TEST(WindowGeometry, MainWindowPlacementPerDpi)
{
    struct Case {
        double dpi;
        QRect expected;
    };
    const Case cases[] = {
        {96, QRect(10, 10, 1280, 720)},
        {120, QRect(12, 12, 1600, 900)},  // 12.5 truncates to 12
        {144, QRect(15, 15, 1920, 1080)},
        {192, QRect(20, 20, 2560, 1440)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(runner::scaledWindowRect(QPoint(10, 10), QSize(1280, 720), c.dpi), c.expected);
    }
}
