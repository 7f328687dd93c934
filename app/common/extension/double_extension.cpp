/*
 * Writes measurements as text and rounds them by way of text: 25.4 mm in inches gives "1", 30 mm
 * gives "1.2".
 */
#include "common/extension/double_extension.h"

#include <cmath>

namespace doubleExtione {

QString measurementFix(double millimetres, bool inch)
{
    return stringToIntOrDouble(inch ? millimetres / 25.4 : millimetres);
}

QString stringToIntOrDouble(double value)
{
    // Minus zero is replaced by zero, so the sign does not show as "-0".
    if (std::isfinite(value) && value == std::trunc(value))
        return QString::number(value == 0 ? 0.0 : value, 'f', 0);
    return QString::number(value, 'f', 1);
}

double toFixed(double value)
{
    return QString::number(value, 'f', 2).toDouble();
}

} // namespace doubleExtione
