#pragma once
// The GS1 modulo-10 check digit with alternating weights 3 and 1.
#include <QStringView>

namespace BarcodeCheckDigit {

// True for one or more ASCII digits (nothing else, not even a trailing line break).
bool allDigits(QStringView text);

// Digits counted from the left from 0; weight 3 on even positions when `threeOnEven`, else on
// odd ones. The text must hold only ASCII digits.
int gs1(QStringView digits, bool threeOnEven);
// The check digit of a GTIN-style code (ITF-16): weight 3 on the digit next to the check digit.
int gtin(QStringView digits);
// The check digit of a UPC-E code of number system 0 and six digits: that of the UPC-A number
// they stand for.
int upcE(QStringView sixDigits);

} // namespace BarcodeCheckDigit
