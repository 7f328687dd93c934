/*
 * Holds the arithmetic and text conversion behind the quantity input. Text becomes a whole number
 * or a real in parseNumber() and goes back through numberText() or fixedText(). Decimal steps
 * count the places in a number's shortest text and then calculate on scaled whole amounts, so the
 * count depends on the exact form numberText() gives.
 */
#include "widget/qty/qty_value.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

QtyValue QtyValue::as(QtyOutputType type) const
{
    // Conversion to whole numbers cuts toward zero: 3.9 becomes 3 and -3.9 becomes -3.
    if (type == QtyOutputType::Integer)
        return QtyValue(toInt());
    return QtyValue(toDouble());
}

bool QtyValue::operator==(const QtyValue& other) const
{
    // The ordering operators ignore the kind, so 3 <= 3.0 and 3 >= 3.0 both hold although 3 == 3.0
    // does not.
    if (m_isInt != other.m_isInt)
        return false;
    return m_isInt ? m_int == other.m_int : m_double == other.m_double;
}

bool operator<(const QtyValue& a, const QtyValue& b)
{
    // Two whole numbers are compared as such, because a double cannot tell all of them apart
    // beyond 2^53.
    if (a.m_isInt && b.m_isInt)
        return a.m_int < b.m_int;
    return a.toDouble() < b.toDouble();
}

namespace qty {

namespace {

QString shortestRealText(double x)
{
    if (std::isnan(x))
        return QStringLiteral("NaN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    // The sign test at the end, x < 0, is false for negative zero, so zero is written here with
    // its sign.
    if (x == 0)
        return std::signbit(x) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    char buf[64];
    // Without a precision, to_chars gives the fewest digits that read back the same. 123.45 comes
    // as 1.2345e+02, so digits is "12345" and n is 3.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, ePos);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    // value = 0.digits × 10^n
    const int n = std::stoi(sci.substr(ePos + 1)) + 1;
    const int k = int(digits.size());

    std::string out;
    // 1200 has digits "12" and n = 4, so two zeros are filled in: 1200.0.
    if (k <= n && n <= 21) {
        out = digits + std::string(n - k, '0') + ".0";
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, n) + "." + digits.substr(n);
    } else if (-6 < n && n <= 0) {
        // 0.00012 has digits "12" and n = -3, which puts three zeros after the point.
        out = "0." + std::string(-n, '0') + digits;
    } else {
        const int e = n - 1;
        out = digits.substr(0, 1);
        if (k > 1)
            out += "." + digits.substr(1);
        out += (e < 0 ? "e-" : "e+") + std::to_string(std::abs(e));
    }
    if (x < 0)
        out.insert(out.begin(), '-');
    return QString::fromStdString(out);
}

double powerOfTen(int decimals)
{
    return std::pow(10.0, decimals);
}

} // namespace

QString numberText(const QtyValue& value)
{
    if (value.isInt())
        return QString::number(value.toInt());
    return shortestRealText(value.toDouble());
}

QString fixedText(const QtyValue& value, int decimals)
{
    // Whole numbers skip the double, which would lose digits of large ones.
    if (value.isInt() && decimals <= 0)
        return QString::number(value.toInt());
    const double x = value.toDouble();
    if (!std::isfinite(x) || std::fabs(x) >= 1e21)
        return shortestRealText(x);
    decimals = std::max(0, decimals);
    // The exact decimal expansion (every double's fraction ends within 1074 digits), rounded
    // at `decimals` with exact halves going away from zero.
    char buf[1400];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, 1100);
    std::string exact(buf, res.ptr);
    const auto point = exact.find('.');
    std::string whole = exact.substr(0, point);
    std::string fraction = exact.substr(point + 1);
    // The expansion is exact, so this one digit settles the rounding. 0.125 at two places gives
    // 0.13, but 1.005 is stored slightly below its name and gives 1.00.
    const bool up = fraction[size_t(decimals)] >= '5';
    std::string digits = whole + fraction.substr(0, size_t(decimals));
    if (up) {
        int i = int(digits.size()) - 1;
        // The carry runs through the nines: 9.96 at one place has digits "99" and becomes "00",
        // then "100".
        for (; i >= 0 && digits[size_t(i)] == '9'; --i)
            digits[size_t(i)] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[size_t(i)];
    }
    // Counted from the end, since a carry may have added a digit in front: "100" with one decimal
    // splits into 10.0.
    const size_t wholeLen = digits.size() - size_t(decimals);
    std::string out = digits.substr(0, wholeLen);
    if (decimals > 0)
        out += "." + digits.substr(wholeLen);
    // The sign stays even when the digits round to zero: -0.04 at one place is "-0.0".
    if (std::signbit(x))
        out.insert(out.begin(), '-');
    return QString::fromStdString(out);
}

std::optional<QtyValue> parseNumber(const QString& text)
{
    static const QRegularExpression wholeRe(QStringLiteral("^[+-]?\\d+$"));
    static const QRegularExpression realRe(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (wholeRe.match(t).hasMatch()) {
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        // Digits too long for qint64 fall through to the real pattern and become a double.
        if (ok)
            return QtyValue(v);
    }
    if (realRe.match(t).hasMatch()) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        // An exponent beyond the range of double, such as 1e999, gives none instead of infinity.
        if (ok && std::isfinite(v))
            return QtyValue(v);
    }
    return std::nullopt;
}

int countDecimalPlaces(const QtyValue& value)
{
    const QString text = numberText(value).toLower();
    const int e = text.indexOf(QLatin1Char('e'));
    const QString mantissa = e < 0 ? text : text.left(e);
    const int point = mantissa.indexOf(QLatin1Char('.'));
    const int fraction = point < 0 ? 0 : int(mantissa.size() - point - 1);
    if (e < 0)
        return fraction;
    // A negative exponent adds places: 1.5e-7 has one digit after the point and 7 more, so 8. A
    // real 2.0 counts as 1, a whole 2 as 0.
    return std::max(0, fraction - text.mid(e + 1).toInt());
}

double addWithPrecision(const QtyValue& a, const QtyValue& b, int decimals)
{
    const double f = powerOfTen(decimals);
    // 0.1 + 0.2 at one place becomes (1 + 2) / 10 = 0.3, without the error of adding the doubles
    // directly.
    return (std::round(a.toDouble() * f) + std::round(b.toDouble() * f)) / f;
}

double redWithPrecision(const QtyValue& a, const QtyValue& b, int decimals)
{
    const double f = powerOfTen(decimals);
    // With b = 0 this simply rounds a, which is how finishInput() uses it.
    return (std::round(a.toDouble() * f) - std::round(b.toDouble() * f)) / f;
}

} // namespace qty
