#pragma once
// The one-dimensional symbologies of a barcode element with the values stored in labels.
// Stands in for the label model's symbology enum until that lands; values and names match it.
#include <QString>

#include <optional>

enum class BarcodeSymbology {
    code128 = 1,
    code39 = 2,
    code93 = 3,
    codeBar = 4,
    ean8 = 5,
    ean13 = 6,
    upca = 7,
    upce = 8,
    itf25 = 9,
};

// The name shown in the symbology picker ("Code128", "EAN-13", …).
QString barcodeSymbologyName(BarcodeSymbology symbology);

struct BarcodeSymbologyLookup {
    std::optional<BarcodeSymbology> symbology;
    QString error;  // "Invalid value for BarcodeEncodingType: <n>" when no member has the value
    bool ok() const { return symbology.has_value(); }
};
BarcodeSymbologyLookup barcodeSymbologyFromValue(int value);
