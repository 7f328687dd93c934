#pragma once
// An integer derived from the decimal digits of a UUID.
#include <QString>

#include <optional>

// The first 10 decimal digits of the UUID read as a hexadecimal number, plus the 4 digits at
// positions 12 to 15. Nothing when that decimal form is shorter than 15 digits or the text
// is no hexadecimal number.
std::optional<qint64> uuidToInt(const QString& uuid);
