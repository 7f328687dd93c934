#pragma once
// The kinds of print range of the print panel.
#include <QString>

enum class PrintRangeType { all, once, custom };

// "PrintRangeType.all" and so on.
QString printRangeTypeText(PrintRangeType type);
// The message key of the panel's choice: "all", "currentPage", "customRange".
QString printRangeTypeKey(PrintRangeType type);
