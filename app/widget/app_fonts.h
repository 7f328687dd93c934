#pragma once
// The application's font family name and its mapping to an installed font.

inline constexpr const char* kAppFontFamily = "PingFang";

// Maps "PingFang" to an installed CJK-capable family so that Chinese fixed texts render.
void registerAppFontSubstitutes();
