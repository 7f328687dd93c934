#pragma once
// Text forms of numbers read from spreadsheets: plain integers, shortest doubles with ".0".
#include <QString>
#include <QStringView>

#include <optional>
#include <string_view>

namespace NumberText {

// The shortest text that reads back to the same value, with at least one digit after the point
// (2.5, 3.0, 12345678901234567000.0, 1.0e-7); none for NaN or an infinity.
std::optional<QString> shortestDouble(double value);

// The normalised text of a CSV field that reads as a number once trimmed: a signed 64-bit
// integer in decimal or "0x" hexadecimal becomes decimal digits, any other decimal number
// becomes shortestDouble. None when the field is not a number (or overflows a double).
std::optional<QString> csvNumber(QStringView field);

// The value of an integer written in plain decimal digits with an optional "-", when it fits.
std::optional<qint64> plainInteger(QStringView text);
// The same for the bytes of an XML value (ASCII digits; any other byte makes it none).
std::optional<qint64> plainInteger(std::string_view text);

} // namespace NumberText
