/*
 * Maps stored integer values to symbologies and symbologies to display names.
 */
#include "tool/barcode/barcode_symbology.h"

QString barcodeSymbologyName(BarcodeSymbology symbology)
{
    switch (symbology) {
    case BarcodeSymbology::code128: return QStringLiteral("Code128");
    case BarcodeSymbology::code39: return QStringLiteral("Code39");
    case BarcodeSymbology::code93: return QStringLiteral("Code93");
    case BarcodeSymbology::codeBar: return QStringLiteral("CodeBar");
    case BarcodeSymbology::ean8: return QStringLiteral("EAN-8");
    case BarcodeSymbology::ean13: return QStringLiteral("EAN-13");
    case BarcodeSymbology::upca: return QStringLiteral("UPC-A");
    case BarcodeSymbology::upce: return QStringLiteral("UPC-E");
    case BarcodeSymbology::itf25: return QStringLiteral("ITF25");
    }
    // Reached only by a value cast from outside the enum.
    return {};
}

BarcodeSymbologyLookup barcodeSymbologyFromValue(int value)
{
    // The range test relies on the members running from 1 to 9 without gaps, so 0 and 10 give the
    // error; a member added after itf25 must move the upper bound.
    if (value >= int(BarcodeSymbology::code128) && value <= int(BarcodeSymbology::itf25))
        return {BarcodeSymbology(value), {}};
    return {std::nullopt, QStringLiteral("Invalid value for BarcodeEncodingType: %1").arg(value)};
}
