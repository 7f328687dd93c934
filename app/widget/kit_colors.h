/*
 * Gives the colours as compile-time constants in 0xAARRGGBB form, all fully opaque. The theme
 * colour and its pale companion are chosen by the brand flag, while the others are shared.
 */
#pragma once
// The brand colours the kit paints with, by brand.
#include "env/env.h"

#include <QColor>

namespace kit {

inline constexpr QRgb kThemeColor = kIsQuorventa ? 0xFF267ECA : 0xFF04BF8A;
inline constexpr QRgb kNattierThemeColor = kIsQuorventa ? 0xFFC0DAF0 : 0xFFE1F0E4;
inline constexpr QRgb kBoardColor = 0xFFE0E0E0;
inline constexpr QRgb kBlackColor282828 = 0xFF282828;
inline constexpr QRgb kGrayTextColor = 0xFFBFBFBF;
inline constexpr QRgb kColorGreyEBEBEB = 0xFFEBEBEB;
inline constexpr QRgb kEditRibbonToolWidgetBg = 0xFFF1F1F1;
inline constexpr QRgb kHoverGreyBackgroundColor = 0xFFF0F0F0;

} // namespace kit
