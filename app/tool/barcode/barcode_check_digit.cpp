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
    return (10 - sum % 10) % 10;
}

int gtin(QStringView digits)
{
    // Counted from the right the weights start with 3.
    return gs1(digits, digits.size() % 2 == 1);
}

} // namespace BarcodeCheckDigit
