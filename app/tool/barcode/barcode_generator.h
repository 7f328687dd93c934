#pragma once
// The barcode generator of one symbology: which contents it accepts and the bars it draws.
#include "pages/edit/models/ribbon_enum.h"

#include <QString>

#include <vector>

// The modules of a drawn barcode, left to right (true = bar), without quiet zones.
struct BarcodeModules {
    std::vector<bool> modules;
    QString text;   // the characters the bars hold, check digits and padding included
    QString error;  // why the generator refused the content
    bool ok() const { return error.isEmpty(); }
};

class BarcodeGenerator {
public:
    explicit BarcodeGenerator(BarcodeEncodingType symbology) : m_symbology(symbology) {}

    BarcodeEncodingType symbology() const { return m_symbology; }
    int minLength() const;
    int maxLength() const;
    // True when the content is within the length limits and the generator can draw it.
    bool isValid(const QString& content) const;
    BarcodeModules encode(const QString& content) const;

    bool operator==(const BarcodeGenerator&) const = default;

private:
    BarcodeEncodingType m_symbology;
};
