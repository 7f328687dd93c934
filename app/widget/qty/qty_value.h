#pragma once
// A number of the quantity input: a whole number or a real, compared and added with the
// usual promotion to real.
#include <QString>
#include <QtGlobal>

#include <cmath>
#include <limits>
#include <optional>

enum class QtyOutputType { Integer, Double };

class QtyValue {
public:
    QtyValue(int v) : m_int(v) {}
    QtyValue(qint64 v) : m_int(v) {}
    QtyValue(double v) : m_isInt(false), m_double(v) {}

    bool isInt() const { return m_isInt; }
    double toDouble() const { return m_isInt ? double(m_int) : m_double; }
    // Whole numbers drop their fraction; a real beyond the whole numbers' range (a long number
    // typed into the field) stops at its end, and not-a-number is 0.
    qint64 toInt() const { return m_isInt ? m_int : wholeOf(m_double); }
    QtyValue as(QtyOutputType type) const;

    // Same kind and same value: 3 and 3.0 differ.
    bool operator==(const QtyValue& other) const;
    friend bool operator<(const QtyValue& a, const QtyValue& b);
    friend bool operator>(const QtyValue& a, const QtyValue& b) { return b < a; }
    friend bool operator<=(const QtyValue& a, const QtyValue& b) { return !(b < a); }
    friend bool operator>=(const QtyValue& a, const QtyValue& b) { return !(a < b); }

private:
    static qint64 wholeOf(double v)
    {
        constexpr double past = 9223372036854775808.0;  // 2^63, the first real past qint64
        if (std::isnan(v))
            return 0;
        if (v >= past)
            return std::numeric_limits<qint64>::max();
        if (v < -past)
            return std::numeric_limits<qint64>::min();
        return qint64(v);
    }

    bool m_isInt = true;
    qint64 m_int = 0;
    double m_double = 0;
};

// Text forms and exact decimal steps of the quantity input.
namespace qty {

// Whole numbers in plain digits; reals as the shortest text that reads back the same, always
// with a point (2.0), in exponent form below 1e-6 and from 1e21 on (1e-7, 1e+21).
QString numberText(const QtyValue& value);
// Fixed-point text with exactly `decimals` digits after the point, correctly rounded.
QString fixedText(const QtyValue& value, int decimals);
// A whole number, else a real; surrounding blanks are ignored, anything else is none.
std::optional<QtyValue> parseNumber(const QString& text);

int countDecimalPlaces(const QtyValue& value);
// (round(a·10^d) ± round(b·10^d)) / 10^d, rounding halves away from zero.
double addWithPrecision(const QtyValue& a, const QtyValue& b, int decimals);
double redWithPrecision(const QtyValue& a, const QtyValue& b, int decimals);

} // namespace qty
