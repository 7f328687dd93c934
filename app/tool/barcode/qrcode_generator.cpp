/*
 * Draws a two-dimensional code with ZXing and copies its matrix into a flat list of modules. Empty
 * content and wide characters in Data Matrix are refused before drawing; other refusals arrive as
 * library exceptions, which CodeRefusal puts into words. Each refusal comes back as an empty grid
 * with its reason in `error`.
 */
#include "tool/barcode/qrcode_generator.h"

#include "l10n/localize.h"
#include "tool/barcode/code_refusal.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <stdexcept>

namespace QrcodeGenerator {

namespace {

ZXing::BarcodeFormat formatOf(QrcodeEncodingType symbology)
{
    switch (symbology) {
    case QrcodeEncodingType::qrcode: return ZXing::BarcodeFormat::QRCode;
    case QrcodeEncodingType::pdf417: return ZXing::BarcodeFormat::PDF417;
    case QrcodeEncodingType::matriz: return ZXing::BarcodeFormat::DataMatrix;
    case QrcodeEncodingType::aztec: return ZXing::BarcodeFormat::Aztec;
    }
    return ZXing::BarcodeFormat::None;
}

// A character outside the basic plane is stored as two surrogates above 0xFF, so it fails too.
bool latin1Only(const QString& content)
{
    for (QChar c : content) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

} // namespace

QrcodeModules encode(QrcodeEncodingType symbology, const QString& content)
{
    if (content.isEmpty())
        return {0, 0, {}, Localize().codeWhyContentEmpty()};
    ZXing::MultiFormatWriter writer(formatOf(symbology));
    writer.setMargin(0);
    if (symbology == QrcodeEncodingType::matriz) {
        // The Data Matrix writer has no character set of its own and cuts wider characters.
        if (!latin1Only(content))
            return {0, 0, {}, Localize().codeWhyDataMatrixLatin1()};
    } else {
        writer.setEncoding(ZXing::CharacterSet::UTF8);
    }
    try {
        const ZXing::BitMatrix matrix = writer.encode(content.toStdWString(), 0, 0);
        QrcodeModules result;
        result.width = matrix.width();
        result.height = matrix.height();
        // Widened before multiplying, so the product is not computed in int.
        result.modules.reserve(size_t(result.width) * size_t(result.height));
        // Rows outside, columns inside: QrcodeModules::at() reads index y * width + x.
        for (int y = 0; y < result.height; ++y) {
            for (int x = 0; x < result.width; ++x)
                result.modules.push_back(matrix.get(x, y));
        }
        if (result.width <= 0 || result.height <= 0)
            return {0, 0, {}, Localize().codeWhyDrewNothing()};
        return result;
    } catch (const std::exception& error) {
        return {0, 0, {}, CodeRefusal::ofLibrary(error.what())};
    }
}

} // namespace QrcodeGenerator
