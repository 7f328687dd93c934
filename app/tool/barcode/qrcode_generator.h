#pragma once
// The generator of the two-dimensional codes (QR, PDF417, Data Matrix, Aztec): the module grid
// of a content, or why the symbology refuses it.
#include "pages/edit/models/ribbon_enum.h"

#include <QString>

#include <vector>

// The modules of a drawn two-dimensional code, row by row (true = dark), without quiet zones.
struct QrcodeModules {
    int width = 0;
    int height = 0;
    std::vector<bool> modules;  // width × height
    QString error;  // why the generator refused the content
    bool ok() const { return error.isEmpty(); }
    bool at(int x, int y) const { return modules[size_t(y) * size_t(width) + size_t(x)]; }
};

namespace QrcodeGenerator {

// Text is written as UTF-8 where the symbology can say so (QR, PDF417, Aztec); Data Matrix
// takes Latin-1 only. An empty content is refused by every symbology.
QrcodeModules encode(QrcodeEncodingType symbology, const QString& content);

} // namespace QrcodeGenerator
