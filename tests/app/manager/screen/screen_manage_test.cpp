/*
 * Checks how ScreenManage derives its ratios from a pixel ratio and a logical size, both supplied
 * by functions, so no real display is needed. The screen ratio changes only once displaySize has
 * been called.
 */
#include "manager/screen/screen_manage.h"

#include <gtest/gtest.h>

namespace {

// Captures by value, because the functions are called after this helper has returned.
ScreenManage screen(double dpr, QSizeF logical)
{
    return ScreenManage({[dpr] { return dpr; }, [logical] { return logical; }});
}

} // namespace

TEST(ScreenManage, RatiosPerDisplay)
{
    struct Case {
        const char* name;
        double dpr;
        QSizeF logical;
        double screenRatio;
        double design;
        // At 150 %, 1280 × 1.5 = 1920 physical pixels give a screen ratio of 1, and 300 / 1.5 × 1
        // = 200.
        double logicalPixels;  // design × factorUI × screenRatio
    };
    const Case cases[] = {
        {"1920x1080 at 100%", 1.0, {1920, 1080}, 1.0, 100, 100},
        {"1920x1080 at 150%", 1.5, {1280, 720}, 1.0, 300, 200},
        {"3840x2160 at 200%", 2.0, {1920, 1080}, 2.0, 100, 100},
        {"2560x1440 at 100%", 1.0, {2560, 1440}, 4.0 / 3.0, 340, 453.3333333},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenManage s = screen(c.dpr, c.logical);
        EXPECT_DOUBLE_EQ(s.screenRatio(), 1.0) << "1 until measured";
        s.displaySize();
        EXPECT_NEAR(s.screenRatio(), c.screenRatio, 1e-9);
        EXPECT_NEAR(c.design * (1.0 / s.devicePixelRatio()) * s.screenRatio(), c.logicalPixels, 1e-6);
        EXPECT_DOUBLE_EQ(s.displaySizePhysical().width(), c.logical.width() * c.dpr);
    }
}

TEST(ScreenManage, WindowLimitsUseTheScreenRatioAlone)
{
    // The pixel ratio is not divided out here: 1530 × 2 = 3060.
    ScreenManage s = screen(2.0, {1920, 1080});
    s.displaySize();
    EXPECT_DOUBLE_EQ(1530 * s.screenRatio(), 3060);
    EXPECT_DOUBLE_EQ(920 * s.screenRatio(), 1840);
    EXPECT_DOUBLE_EQ(1920 * s.screenRatio(), 3840);
    EXPECT_DOUBLE_EQ(1080 * s.screenRatio(), 2160);
}
