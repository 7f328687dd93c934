#pragma once
// The application's font family name and its mapping to an installed font.

inline constexpr const char* kAppFontFamily = "PingFang";

// Maps "PingFang" to an installed CJK-capable family so that Chinese fixed texts render.
void registerAppFontSubstitutes();

// `font`, or the same font at the regular weight when the face its weight picks has no glyphs
// for the script of the current language (a light face of a fallback family may lack Hebrew,
// say), so the text falls back to a face that has them instead of showing empty boxes.
class QFont;
QFont withScriptCoverage(const QFont& font);
