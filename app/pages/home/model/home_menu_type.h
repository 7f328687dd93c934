#pragma once
// The entries of the home menu; each identifier equals its place in the menu's order.
#include <QString>

enum class HomeMenuType { newTemplate = 0, lastOpen = 1, myTemplate = 2, shareTemplate = 3, printHistory = 4 };

inline int homeMenuTypeId(HomeMenuType type) { return int(type); }
// The message key of the entry's title.
QString homeMenuTitleKey(HomeMenuType type);
// "HomeMenuType." and the member's name.
QString homeMenuTypeText(HomeMenuType type);
