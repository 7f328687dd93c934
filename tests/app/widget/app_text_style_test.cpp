/*
 * Checks the text style's defaults and overrides, the font substitution behind its family name,
 * and the fixed-length spacers. The default font size is scaled by uiRatio, whereas an explicit
 * one reaches the QFont pixel size as given.
 */
#include "widget/app_text_style.h"

#include "manager/screen/screen_manage.h"
#include "widget/app_fonts.h"
#include "widget/pz_space.h"

#include <QFontInfo>
#include <QHBoxLayout>

#include <gtest/gtest.h>

TEST(AppTextStyle, DefaultsAndOverrides)
{
    const AppTextStyle defaults = appTextStyle();
    EXPECT_EQ(defaults.fontFamily, QStringLiteral("PingFang"));
    EXPECT_EQ(defaults.color, 0xFF282828u);
    EXPECT_DOUBLE_EQ(defaults.fontSize, uiRatio(14));
    EXPECT_EQ(defaults.fontWeight, 400);
    EXPECT_FALSE(defaults.height);
    EXPECT_EQ(defaults.decoration, AppTextStyle::Decoration::None);

    const AppTextStyle custom = appTextStyle({.color = 0xFFFF0000, .decoration = AppTextStyle::Decoration::Underline,
                                              .fontSize = 18, .fontWeight = 600, .height = 1.5});
    EXPECT_DOUBLE_EQ(custom.fontSize, 18) << "used unchanged whatever the screen factor";
    EXPECT_EQ(custom.color, 0xFFFF0000u);
    EXPECT_TRUE(custom.font().underline());
    EXPECT_EQ(custom.font().pixelSize(), 18);
    EXPECT_EQ(custom.font().weight(), QFont::Weight(600));
}

TEST(AppTextStyle, PingFangRendersChineseWithAnInstalledFont)
{
    // Has to run before the font is resolved. QFontInfo reports the font actually matched, not the
    // family asked for, so the last check holds only if the match is one of the substitutes.
    registerAppFontSubstitutes();
    const QStringList substitutes = QFont::substitutes(QStringLiteral("PingFang"));
    ASSERT_FALSE(substitutes.isEmpty()) << "a CJK font (fonts-wqy-microhei) is installed";
    const QFontInfo info(appTextStyle().font());
    EXPECT_TRUE(substitutes.contains(info.family(), Qt::CaseInsensitive)) << info.family().toStdString();
}

TEST(PZSpace, FixedLengthOnOneAxis)
{
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* gap = new PZSpaceWidth(12, &row);
    layout->addWidget(gap);
    // The row is far wider than the gap, so a spacer able to stretch would grow here.
    row.resize(300, 80);
    row.show();
    EXPECT_EQ(gap->width(), 12);
    EXPECT_EQ(PZSpaceHeight(7).height(), 7);
}
