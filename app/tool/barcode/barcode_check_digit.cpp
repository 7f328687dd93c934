/*
 * Computes check digits with one weighted sum modulo 10; the other functions only arrange the
 * digits and choose where weight 3 falls. The sums do not check their characters, so allDigits()
 * must come first.
 */
#include "tool/barcode/barcode_check_digit.h"

namespace BarcodeCheckDigit {

bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

int gs1(QStringView digits, bool threeOnEven)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int digit = digits[i].unicode() - u'0';
        const bool even = i % 2 == 0;
        sum += digit * (even == threeOnEven ? 3 : 1);
    }
    // The outer modulo turns 10 into 0: 1234567 with weight 3 on even positions sums to 60, so the
    // digit is 0.
    return (10 - sum % 10) % 10;
}

int gtin(QStringView digits)
{
    // Counted from the right the weights start with 3.
    return gs1(digits, digits.size() % 2 == 1);
}

int upcE(QStringView sixDigits)
{
    // The last digit tells where the zeros that UPC-E leaves out stood.
    const QString d = sixDigits.toString();
    QString upcA;
    switch (d[5].unicode()) {
    case u'0':
    case u'1':
    case u'2': upcA = d.left(2) + d[5] + QStringLiteral("0000") + d.mid(2, 3); break;
    case u'3': upcA = d.left(3) + QStringLiteral("00000") + d.mid(3, 2); break;
    case u'4': upcA = d.left(4) + QStringLiteral("00000") + d[4]; break;
    default: upcA = d.left(5) + QStringLiteral("0000") + d[5]; break;
    }
    // 123456 expands to 1234500006, and with the leading 0 its check digit is 5.
    return gtin(QStringLiteral("0") + upcA);
}

} // namespace BarcodeCheckDigit
