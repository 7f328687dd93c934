/*
 * Checks the themed push button by building it from option structs and reading back its size,
 * arguments, resolved title style and rendered pixels. Options left out fall back to defaults,
 * with sizes and font size scaled by uiRatio, while numbers given by the caller are expected
 * unscaled. The buttons have no parent here, so the tests free them themselves, through delete or
 * unique_ptr.
 */
#include "widget/app_button.h"

#include "manager/screen/screen_manage.h"
#include "common/color/app_colors.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(AppButtonTest, DefaultsAreTheThemeButton)
{
    AppButton* b = appButton();
    EXPECT_EQ(b->size(), QSize(qRound(uiRatio(100)), qRound(uiRatio(50))));
    EXPECT_EQ(b->args().title, QStringLiteral("btn"));
    EXPECT_EQ(b->titleTextStyle().color, 0xFF000000);
    EXPECT_DOUBLE_EQ(b->titleTextStyle().fontSize, uiRatio(14));
    const QImage img = b->grab().toImage();
    // Samples the top edge at mid-width, away from the rounded corners, so the pixel shows the
    // plain background colour.
    EXPECT_EQ(img.pixelColor(img.width() / 2, 3).rgb(), QColor::fromRgba(kThemeColor).rgb());
    // The corner is rounded off.
    EXPECT_NE(img.pixelColor(0, 0).rgba(), QColor::fromRgba(kThemeColor).rgba());
    delete b;
}

TEST(AppButtonTest, TapsFollowIsEnableWithoutChangingTheLook)
{
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        int taps = 0;
        std::unique_ptr<AppButton> b(appButton({.onTap = [&] { ++taps; }, .isEnable = enabled}));
        b->show();
        QTest::mouseClick(b.get(), Qt::LeftButton);
        QTest::keyClick(b.get(), Qt::Key_Space);
        // The mouse click and the Space key count as one tap each, hence 2. With isEnable false
        // only the callback is withheld: the QWidget stays enabled and keeps its hand cursor.
        EXPECT_EQ(taps, enabled ? 2 : 0);
        EXPECT_TRUE(b->isEnabled());
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
    }
}

TEST(AppButtonTest, TitleStyleWinsOverFontSizeAndColour)
{
    const AppTextStyle style = appTextStyle({.color = 0xFFFF0000, .fontSize = 22});
    std::unique_ptr<AppButton> b(appButton({.titleColor = Qt::green, .fontSize = 9, .titleStyle = style}));
    EXPECT_EQ(b->titleTextStyle(), style);
    std::unique_ptr<AppButton> plain(appButton({.titleColor = Qt::green, .fontSize = 9}));
    EXPECT_EQ(plain->titleTextStyle().color, QColor(Qt::green).rgba());
    EXPECT_DOUBLE_EQ(plain->titleTextStyle().fontSize, 9);
}

TEST(AppButtonTest, OwnSizesAndCornersAreUsedAsGiven)
{
    std::unique_ptr<AppButton> b(appButton({.width = 20, .height = 40, .bgColor = QColor(Qt::white),
                                             .borderRadius = CornerRadii{0, 8, 0, 8}}));
    EXPECT_EQ(b->size(), QSize(20, 40));
    const QImage img = b->grab().toImage();
    EXPECT_EQ(img.pixelColor(1, 1).rgba(), QColor(Qt::white).rgba());   // square top-left corner
    EXPECT_NE(img.pixelColor(19, 0).rgba(), QColor(Qt::white).rgba());  // rounded top-right corner
}

} // namespace
