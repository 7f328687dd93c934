/*
 * Turns a UUID into a number by writing its hexadecimal value out in decimal and adding two slices
 * of those digits.
 */
#include "tool/id/uuid_to_int.h"

#include <algorithm>
#include <vector>

namespace {

// Decimal digits of an arbitrarily large hexadecimal number.
std::optional<QString> hexToDecimal(const QString& hex)
{
    std::vector<int> decimal{0};  // least significant digit first
    for (QChar c : hex) {
        const int value = QString(c).toInt(nullptr, 16);
        // toInt gives 0 for a character it cannot read, so a zero from anything but '0' means no
        // digit.
        if (!c.isLetterOrNumber() || (value == 0 && c != QLatin1Char('0')))
            return std::nullopt;
        // Multiplies the number so far by 16 and adds the digit: "1f" goes from {1} to 1 * 16 + 15
        // = 31, stored as {1, 3}.
        int carry = value;
        for (int& d : decimal) {
            const int x = d * 16 + carry;
            d = x % 10;
            carry = x / 10;
        }
        while (carry) {
            decimal.push_back(carry % 10);
            carry /= 10;
        }
    }
    QString text;
    for (auto it = decimal.rbegin(); it != decimal.rend(); ++it)
        text += QChar('0' + *it);
    return text;
}

} // namespace

std::optional<qint64> uuidToInt(const QString& uuid)
{
    QString hex = uuid;
    hex.remove(QLatin1Char('-'));
    if (hex.isEmpty())
        return std::nullopt;
    const auto decimal = hexToDecimal(hex);
    if (!decimal || decimal->size() < 15)
        return std::nullopt;
    // Index 10 belongs to neither slice: 123456789012345 gives 1234567890 + 2345 = 1234570235.
    return decimal->left(10).toLongLong() + decimal->mid(11, 4).toLongLong();
}
