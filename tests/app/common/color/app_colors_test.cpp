/*
 * Pins the colour values of both brands, the constants chosen for the brand being built and the
 * colours that are the same for both. Two namespace-scope copies, taken before main runs, let a
 * later test check that the constants are already set during static initialisation.
 */
#include "common/color/app_colors.h"

#include <gtest/gtest.h>

namespace {
// Read while the program's static objects are made, as style sheets and palettes kept at
// namespace scope do: the brand's colours are set before any of them.
const QRgb themeAtStart = kThemeColor;
const bool brandAtStart = kIsQuorventa;
} // namespace

TEST(AppColors, BrandColumnsAreDistinctAndComplete)
{
    // Being constexpr, these also require brandColors to work at compile time.
    constexpr BrandColors first = brandColors(true);
    constexpr BrandColors second = brandColors(false);
    // The top byte is alpha: 0x32267ECA is the colour 267ECA at 50 of 255, about 20 percent
    // opaque.
    EXPECT_EQ(first, (BrandColors{0xFF267ECA, 0x32267ECA, 0xFFC0DAF0, 0x6C267DCA, 0xFF48A6EF, 0xFF176FBB}));
    // The second brand's menu gradient starts at its theme colour.
    EXPECT_EQ(second, (BrandColors{0xFF04BF8A, 0xFF9DDAC7, 0xFFE1F0E4, 0x6C26CA68, 0xFF04BF8A, 0xFF00AA7A}));
}

TEST(AppColors, ConstantsFollowTheBuildsBrand)
{
    // Covers only the brand of this build; the literal values of both are checked above.
    const BrandColors expected = brandColors(kIsQuorventa);
    EXPECT_EQ(kThemeColor, expected.theme);
    EXPECT_EQ(kSegmentColor, kThemeColor);
    EXPECT_EQ(kBoardNormalColor, kThemeColor);
    EXPECT_EQ(kMidThemeColor, expected.midTheme);
    EXPECT_EQ(kNattierThemeColor, expected.nattierTheme);
    EXPECT_EQ(kNattierBlueColor267ECA, expected.nattierBlue);
    EXPECT_EQ(menuStartColor, expected.menuStart);
    EXPECT_EQ(menuEndColor, expected.menuEnd);
}

TEST(AppColors, StaticObjectsReadTheBrandsValues)
{
    EXPECT_EQ(brandAtStart, kIsQuorventa);
    // If the constant were filled in at run time by another source file, this copy could have been
    // taken too early and hold 0.
    EXPECT_EQ(themeAtStart, brandColors(kIsQuorventa).theme);
}

TEST(AppColors, BrandIndependentValues)
{
    const struct {
        QRgb value;
        QRgb expected;
    } cases[] = {
        {kBlackColor, 0xFF000000},       {kWhiteColor, 0xFFFFFFFF},        {kClearColor, 0x00000000},
        {kBlackColor282828, 0xFF282828}, {kTextColorD1D1D, 0xFF1D1D1D},     {kGrayTextColor, 0xFFBFBFBF},
        {kColorGreyAEAEAE, 0xFFAEAEAE},  {kColorGreyEBEBEB, 0xFFEBEBEB},    {kTabBarBg, 0xFFEBEBEB},
        {kColorGreyE8E8E8, 0xFFE8E8E8},  {kCutOffRuleColor, 0xFFE8E8E8},    {kColorGreyF8F8F8, 0xFFF8F8F8},
        {kEditRibbonToolWidgetBg, 0xFFF1F1F1}, {kHoverGreyBackgroundColor, 0xFFF0F0F0}, {kBoardColor, 0xFFE0E0E0},
        {kBoardLockColor, 0xFFF44336},
    };
    for (const auto& c : cases) {
        // The trace prints the number in decimal, so 0xFF000000 appears as 4278190080.
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.value, c.expected);
    }
}
