#pragma once
// Number formatting of measurements shown in the panels and dialogs.
#include <QString>

namespace doubleExtione {

// Millimetres (or inches when `inch`) written without decimals when integral, else with one.
QString measurementFix(double millimetres, bool inch);
// Without decimals when integral, else with exactly one decimal.
QString stringToIntOrDouble(double value);
// Rounded to two decimals through its fixed-point text.
double toFixed(double value);

} // namespace doubleExtione
