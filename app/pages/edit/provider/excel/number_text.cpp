/*
 * Converts between number text and values independently of the locale. One function strictly
 * parses a signed 64-bit decimal integer; the other writes a double with the fewest digits that
 * read back as the same value. The writer takes digits and exponent from std::to_chars and places
 * the point itself, choosing plain or exponent form by magnitude.
 */
#include "pages/edit/provider/excel/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace NumberText {

std::optional<qint64> plainInteger(std::string_view text)
{
    const qsizetype size = qsizetype(text.size());
    qsizetype i = 0;
    bool negative = false;
    if (size > 0 && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        i = 1;
    }
    // Refuses empty text and a lone sign.
    if (i == size)
        return std::nullopt;
    quint64 magnitude = 0;
    // The negative side reaches one further: -9223372036854775808 is accepted, 9223372036854775808
    // is not.
    const quint64 limit = negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
    for (; i < size; ++i) {
        const char c = text[size_t(i)];
        if (c < '0' || c > '9')
            return std::nullopt;
        const quint64 digit = quint64(c - '0');
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    // Negated while unsigned, so a magnitude of 2^63 becomes the smallest qint64 without signed
    // overflow.
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

std::optional<QString> shortestDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[64];
    // Shortest round-trip digits in scientific form: d[.ddd]e±x.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc())
        return std::nullopt;
    const std::string text(buffer, end);
    const std::size_t ePos = text.find('e');
    const bool negative = text[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (text[i] != '.')
            digits.push_back(text[i]);
    const int exponent = std::atoi(text.c_str() + ePos + 1);

    std::string out = negative ? "-" : "";
    const double magnitude = std::fabs(value);
    // Zero is named separately as it lies below 1e-6; negative zero keeps its sign and gives
    // "-0.0".
    if (magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21)) {
        // 0.00123 has digits 123 and pointAt -2, giving "0." + "00" + "123"; 1500 has 15 and 4,
        // giving "1500.0"; 12.5 has 125 and 2, giving "12.5".
        const int pointAt = exponent + 1;  // digits before the decimal point
        if (pointAt <= 0) {
            out += "0.";
            out.append(std::size_t(-pointAt), '0');
            out += digits;
        } else if (std::size_t(pointAt) >= digits.size()) {
            out += digits;
            out.append(std::size_t(pointAt) - digits.size(), '0');
            out += ".0";
        } else {
            out += digits.substr(0, std::size_t(pointAt));
            out += '.';
            out += digits.substr(std::size_t(pointAt));
        }
    } else {
        // One digit stands before the point and at least one after it, and the exponent is not
        // padded: 1e21 gives "1.0e+21", 2.5e-7 gives "2.5e-7".
        out += digits.substr(0, 1);
        out += '.';
        out += digits.size() > 1 ? digits.substr(1) : "0";
        out += 'e';
        out += exponent < 0 ? "-" : "+";
        out += std::to_string(std::abs(exponent));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

} // namespace NumberText
