#pragma once
// Fits barcode content to its symbology: check digits of EAN/UPC, ASCII Code 128, and the
// generator's judgement for the rest. An empty result means the content cannot be encoded.
#include "tool/barcode/barcode_generator.h"
#include "pages/edit/models/ribbon_enum.h"

#include <QString>

#include <optional>

namespace BarcodeTool {

struct GeneratorLookup {
    std::optional<BarcodeGenerator> generator;
    QString error;  // the symbology lookup's error for a value outside the enum
    bool ok() const { return generator.has_value(); }
};
// The generator of a stored symbology value.
GeneratorLookup getBarcode(int type);
BarcodeGenerator getBarcode(BarcodeEncodingType symbology);

struct FilterResult {
    QString content;  // empty when the content cannot be encoded
    QString error;    // set only for a type value outside the enum
    bool ok() const { return error.isEmpty(); }
};
FilterResult validContentFliter(int type, const QString& content);
QString validContentFliter(BarcodeEncodingType symbology, const QString& content);

QString validEAN8(const QString& content);
QString validEAN13(const QString& content);
QString validUPCA(const QString& content);
QString validUPCE(const QString& content);
QString validCode128(const QString& content);

} // namespace BarcodeTool
