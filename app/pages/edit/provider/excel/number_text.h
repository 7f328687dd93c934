#pragma once
// Text forms of numbers read from spreadsheets: plain integers, shortest doubles with ".0".
#include <QString>

#include <optional>
#include <string_view>

namespace NumberText {

// The shortest text that reads back to the same value, with at least one digit after the point
// (2.5, 3.0, 12345678901234567000.0, 1.0e-7); none for NaN or an infinity.
std::optional<QString> shortestDouble(double value);

// The value of an integer written in plain decimal digits with an optional sign, when it fits in
// 64 bits (the bytes of an XML value; any byte but an ASCII digit makes it none).
std::optional<qint64> plainInteger(std::string_view text);

} // namespace NumberText
