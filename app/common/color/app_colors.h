#pragma once
// The application's named colours (ARGB); the brand colours follow the build's brand.
#include "env/env.h"

#include <QColor>

// Colours that differ between the two brands.
struct BrandColors {
    QRgb theme;
    QRgb midTheme;
    QRgb nattierTheme;
    QRgb nattierBlue;
    QRgb menuStart;
    QRgb menuEnd;
    bool operator==(const BrandColors&) const = default;
};

constexpr BrandColors brandColors(bool isQuorventa)
{
    if (isQuorventa)
        return {0xFF267ECA, 0x32267ECA, 0xFFC0DAF0, 0x6C267DCA, 0xFF48A6EF, 0xFF176FBB};
    return {0xFF04BF8A, 0xFF9DDAC7, 0xFFE1F0E4, 0x6C26CA68, 0xFF04BF8A, 0xFF00AA7A};
}

// This build's brand colours, defined with the build's brand values. The names below refer to
// them, so the code that reads them is compiled once for both brands.
extern const BrandColors kBrandColors;

inline const QRgb& kThemeColor = kBrandColors.theme;
inline const QRgb& kSegmentColor = kThemeColor;
inline const QRgb& kBoardNormalColor = kThemeColor;
inline const QRgb& kMidThemeColor = kBrandColors.midTheme;
inline const QRgb& kNattierThemeColor = kBrandColors.nattierTheme;
// Green 0x7D in the first brand is the value users know; do not "fix" it to 0x7E.
inline const QRgb& kNattierBlueColor267ECA = kBrandColors.nattierBlue;
inline const QRgb& menuStartColor = kBrandColors.menuStart;
inline const QRgb& menuEndColor = kBrandColors.menuEnd;

inline constexpr QRgb kBlackColor = 0xFF000000;
inline constexpr QRgb kWhiteColor = 0xFFFFFFFF;
inline constexpr QRgb kClearColor = 0x00000000;
inline constexpr QRgb kBlackColor282828 = 0xFF282828;
inline constexpr QRgb kTextColorD1D1D = 0xFF1D1D1D;
inline constexpr QRgb kGrayTextColor = 0xFFBFBFBF;
inline constexpr QRgb kColorGreyAEAEAE = 0xFFAEAEAE;
inline constexpr QRgb kColorGreyEBEBEB = 0xFFEBEBEB;
inline constexpr QRgb kTabBarBg = 0xFFEBEBEB;
inline constexpr QRgb kColorGreyE8E8E8 = 0xFFE8E8E8;
inline constexpr QRgb kCutOffRuleColor = 0xFFE8E8E8;
inline constexpr QRgb kColorGreyF8F8F8 = 0xFFF8F8F8;
inline constexpr QRgb kEditRibbonToolWidgetBg = 0xFFF1F1F1;
inline constexpr QRgb kHoverGreyBackgroundColor = 0xFFF0F0F0;
inline constexpr QRgb kBoardColor = 0xFFE0E0E0;
inline constexpr QRgb kBoardLockColor = 0xFFF44336;
