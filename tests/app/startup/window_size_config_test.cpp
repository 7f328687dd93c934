#include "startup/window_size_config.h"

#include "manager/screen/screen_manage.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowSizeConfig, LimitsFollowTheScreenAndReachTheHostWindow)
{
    // A 2560-pixel-wide display at ratio 1: 1530 × 920 up to 1920 × 1080, times 4/3.
    installScreenSource({[] { return 1.0; }, [] { return QSizeF(2560, 1440); }});
    const WindowSizeRules rules = windowSizeConfig();
    EXPECT_EQ(rules.minimum, QSize(2040, 1227));
    EXPECT_EQ(rules.maximum, QSize(2560, 1440));

    // The host puts the view into its window after the app has started.
    QWidget view;
    new WindowSizeKeeper(&view, rules);
    QWidget window;
    view.setParent(&window);
    EXPECT_EQ(window.minimumSize(), rules.minimum);
    EXPECT_EQ(window.maximumSize(), rules.maximum);
    EXPECT_EQ(window.size(), rules.minimum);
    view.setParent(nullptr);
}

} // namespace
