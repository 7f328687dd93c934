/*
 * Turns plain element fields into a text style with RibbonTextStyleTool::make and checks the
 * result, down to the QFont built from it. fields() gives one base set with spacing, underline and
 * strikethrough switched on, so a text direction that drops them shows up. A test then changes
 * just the fields it is about before calling make.
 */
#include "pages/edit/provider/ribbon/text/ribbon_text_style.h"

#include <QFont>

#include <gtest/gtest.h>

// Qt exports this function but declares it in a private header, so it is declared here by hand.
Q_GUI_EXPORT int qt_defaultDpiY();

namespace {

RibbonTextStyleTool::Fields fields(int textDir)
{
    RibbonTextStyleTool::Fields f;
    f.fontSize = 3;
    f.textDir = textDir;
    f.wordSpacing = 1.5;
    f.lineSpacing = 2.5;
    f.isUnderline = true;
    f.isStrikethrough = true;
    return f;
}

} // namespace

TEST(RibbonTextStyle, CommonFieldsFollowTheElement)
{
    RibbonTextStyleTool::Fields f = fields(0);
    f.antiWhite = true;
    f.isBold = true;
    f.isObliqueness = true;
    const RibbonTextStyle style = RibbonTextStyleTool::make(f);
    EXPECT_EQ(style.color, QColor(Qt::white));
    EXPECT_DOUBLE_EQ(style.fontSize, 3 * 8.391732283464567);
    EXPECT_EQ(style.family, "PingFang");
    EXPECT_TRUE(style.bold);
    EXPECT_TRUE(style.italic);

    f.antiWhite = false;
    f.font = "Noto Sans";
    const RibbonTextStyle named = RibbonTextStyleTool::make(f);
    EXPECT_EQ(named.color, QColor(Qt::black));
    EXPECT_EQ(named.family, "Noto Sans");
}

TEST(RibbonTextStyle, DirectionDecidesSpacingLineHeightAndDecoration)
{
    struct Case {
        int textDir;
        std::optional<double> letterSpacing;
        std::optional<double> lineHeight;
        bool decorated;
        bool visibleOverflow;
    };
    // All three rows share the same input fields, so the differences come from textDir alone. An
    // empty optional means the style leaves the value unset, which is not the same as 0.
    const Case cases[] = {
        {0, 1.5, 2.07, true, true},
        {1, std::nullopt, 1.0, false, true},
        {2, 1.5, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textDir);
        const RibbonTextStyle style = RibbonTextStyleTool::make(fields(c.textDir));
        EXPECT_EQ(style.letterSpacing, c.letterSpacing);
        ASSERT_EQ(style.lineHeight.has_value(), c.lineHeight.has_value());
        if (c.lineHeight)
            EXPECT_DOUBLE_EQ(*style.lineHeight, *c.lineHeight);
        EXPECT_EQ(style.underline, c.decorated);
        EXPECT_EQ(style.lineThrough, c.decorated);
        EXPECT_EQ(style.visibleOverflow, c.visibleOverflow);
    }
}

TEST(RibbonTextStyle, NegativeLetterSpacingCountsAsNone)
{
    RibbonTextStyleTool::Fields f = fields(0);
    f.wordSpacing = -2;
    // -2 must give a spacing that is present and 0.0; an empty optional would not compare equal.
    EXPECT_EQ(RibbonTextStyleTool::make(f).letterSpacing, 0.0);
}

TEST(RibbonTextStyle, LineSpacingConvertsByHorizontalRule)
{
    // The heights fit 1.38 * (1 + spacing / 5): 2.5 gives 1.38 * 1.5 = 2.07. At -5 that would be
    // zero, and 0.01 is expected instead.
    const std::pair<double, double> cases[] = {{-5.0, 0.01}, {0, 1.38}, {2.5, 2.07}, {1.0, 1.656}, {5.0, 2.76}};
    for (const auto& [spacing, height] : cases) {
        RibbonTextStyleTool::Fields f = fields(0);
        f.lineSpacing = spacing;
        EXPECT_DOUBLE_EQ(*RibbonTextStyleTool::make(f).lineHeight, height) << spacing;
    }
}

TEST(RibbonTextStyle, FontCarriesTheStyle)
{
    RibbonTextStyleTool::Fields f = fields(0);
    f.isBold = true;
    const QFont font = RibbonTextStyleTool::make(f).font();
    // The exact size, 25.18 dots, as a point size at the screen's resolution.
    EXPECT_NEAR(font.pointSizeF() * qt_defaultDpiY() / 72.0, 25.18, 0.01);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(font.letterSpacing(), 1.5);
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
}
