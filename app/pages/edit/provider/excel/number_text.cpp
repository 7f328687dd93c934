#include "pages/edit/provider/excel/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace NumberText {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Accepts [+-]? ( digits [. digits*] | . digits ) ([eE] [+-]? digits)?; the ASCII text without
// a leading "+" in `out`.
bool decimalSyntax(QStringView text, std::string& out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    out.clear();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            out.push_back('-');
        ++i;
    }
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        out.push_back(char(text[i++].unicode()));
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        out.push_back('.');
        ++i;
        while (i < n && isDigit(text[i])) {
            out.push_back(char(text[i++].unicode()));
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        out.push_back('e');
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            out.push_back(char(text[i++].unicode()));
        qsizetype expDigits = 0;
        while (i < n && isDigit(text[i])) {
            out.push_back(char(text[i++].unicode()));
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    return i == n;
}

std::optional<qint64> hexInteger(QStringView text)
{
    bool negative = false;
    qsizetype i = 0;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (!text.sliced(i).startsWith(u"0x"))
        return std::nullopt;
    i += 2;
    if (i == text.size())
        return std::nullopt;
    // Accumulated as a magnitude so that -0x8000000000000000 still fits.
    quint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        if (magnitude > (~quint64(0) >> 4))
            return std::nullopt;
        magnitude = magnitude << 4 | quint64(digit);
    }
    const quint64 limit = negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
    if (magnitude > limit)
        return std::nullopt;
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

} // namespace

namespace {

// One scan for UTF-16 and Latin-1 text alike; `unit` gives the code of a position.
template <class Text, class Unit>
std::optional<qint64> plainIntegerOf(const Text& text, qsizetype size, Unit unit)
{
    qsizetype i = 0;
    bool negative = false;
    if (size > 0 && (unit(text, 0) == '+' || unit(text, 0) == '-')) {
        negative = unit(text, 0) == '-';
        i = 1;
    }
    if (i == size)
        return std::nullopt;
    quint64 magnitude = 0;
    const quint64 limit = negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
    for (; i < size; ++i) {
        const auto c = unit(text, i);
        if (c < '0' || c > '9')
            return std::nullopt;
        const quint64 digit = quint64(c - '0');
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

} // namespace

std::optional<qint64> plainInteger(QStringView text)
{
    return plainIntegerOf(text, text.size(), [](QStringView t, qsizetype i) { return t[i].unicode(); });
}

std::optional<qint64> plainInteger(std::string_view text)
{
    return plainIntegerOf(text, qsizetype(text.size()),
                          [](std::string_view t, qsizetype i) { return static_cast<unsigned char>(t[size_t(i)]); });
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
    if (magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21)) {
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
        out += digits.substr(0, 1);
        out += '.';
        out += digits.size() > 1 ? digits.substr(1) : "0";
        out += 'e';
        out += exponent < 0 ? "-" : "+";
        out += std::to_string(std::abs(exponent));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

std::optional<QString> csvNumber(QStringView field)
{
    const QStringView text = field.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<qint64> integer = plainInteger(text))
        return QString::number(*integer);
    if (const std::optional<qint64> hex = hexInteger(text))
        return QString::number(*hex);
    std::string ascii;
    if (!decimalSyntax(text, ascii))
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow has no finite value and keeps the field as written.
        value = std::strtod(ascii.c_str(), nullptr);
    } else if (ec != std::errc() || end != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    return shortestDouble(value);
}

} // namespace NumberText
