/*
 * Checks that layout sizes grow with the measured screen. The size must be taken first, since that
 * sets the ratio the constants use: 2560 / 1920 = 4/3, so 340 becomes 453.3333 and a height of 60
 * becomes 80.
 */
#include "manager/screen/layout_constants.h"

#include "manager/screen/screen_manage.h"

#include <gtest/gtest.h>

// A 2560 × 1440 display at 100 %, measured before anything reads a constant.
TEST(LayoutConstants, FixedFromTheMeasuredScreen)
{
    installScreenSource({[] { return 1.0; }, [] { return QSizeF(2560, 1440); }});
    screenIns().displaySize();
    EXPECT_NEAR(uiRatio(340), 453.3333, 1e-3);
    EXPECT_NEAR(kAppMinWidth(), 2040, 1e-9);
    EXPECT_NEAR(kAppMinHeight(), 1226.6667, 1e-3);
    EXPECT_NEAR(kAppMaxWidth(), 2560, 1e-9);
    EXPECT_NEAR(kAppMaxHeight(), 1440, 1e-9);
    EXPECT_NEAR(kRibbonToolWidth(), 453.3333, 1e-3);
    const QSizeF board = kLabelBoardUISize();
    EXPECT_NEAR(board.width(), 1373.3333, 1e-3);
    EXPECT_NEAR(board.height(), 945.3333, 1e-3);
    EXPECT_NEAR(uiRatio(QSizeF(30, 60)).height(), 80, 1e-9);
}
