#include "tool/barcode/barcode_generator.h"

#include "l10n/localize.h"
#include "tool/barcode/barcode_check_digit.h"
#include "tool/barcode/code_refusal.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <optional>
#include <stdexcept>

namespace {

ZXing::BarcodeFormat formatOf(BarcodeEncodingType symbology)
{
    switch (symbology) {
    case BarcodeEncodingType::code128: return ZXing::BarcodeFormat::Code128;
    case BarcodeEncodingType::code39: return ZXing::BarcodeFormat::Code39;
    case BarcodeEncodingType::code93: return ZXing::BarcodeFormat::Code93;
    case BarcodeEncodingType::codeBar: return ZXing::BarcodeFormat::Codabar;
    case BarcodeEncodingType::ean8: return ZXing::BarcodeFormat::EAN8;
    case BarcodeEncodingType::ean13: return ZXing::BarcodeFormat::EAN13;
    case BarcodeEncodingType::upca: return ZXing::BarcodeFormat::UPCA;
    case BarcodeEncodingType::upce: return ZXing::BarcodeFormat::UPCE;
    case BarcodeEncodingType::itf25: return ZXing::BarcodeFormat::ITF;
    }
    return ZXing::BarcodeFormat::None;
}

struct Encodable {
    std::wstring text;
    QString error;
};

constexpr QStringView kCode39Characters = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// Codabar's data characters, between its start and stop characters.
constexpr QStringView kCodabarData = u"0123456789-$:/.+";
constexpr QStringView kCodabarGuards = u"ABCDTN*E";

// ITF-16's digits before its check digit.
constexpr int kItfDigits = 15;

// The text handed to the writer. The writer's UPC-E wants the number system in front, and its
// ITF adds no check digit, so both are completed here. Content the writer would draw but no
// scanner reads back is refused here too.
Encodable encodableText(BarcodeEncodingType symbology, const QString& content)
{
    switch (symbology) {
    case BarcodeEncodingType::code39:
        // Only the symbology's own 43 characters: the writer draws any other character (lower
        // case too) as a two-character pair that scanners read as that pair ("abc" as "+A+B+C").
        for (QChar c : content) {
            if (!kCode39Characters.contains(c))
                return {{}, Localize().codeWhyCode39Characters()};
        }
        break;
    case BarcodeEncodingType::codeBar: {
        // The writer takes a first and last character among A-D (or T, N, *, E) as the start
        // and stop, and adds A and A around other content.
        const bool guarded = content.size() >= 2 && kCodabarGuards.contains(content.front().toUpper());
        const QStringView data = guarded ? QStringView(content).mid(1, content.size() - 2) : QStringView(content);
        if (data.size() < 2)
            return {{}, Localize().codeWhyCodabarShort()};
        for (QChar c : data) {
            if (!kCodabarData.contains(c))
                return {{}, Localize().codeWhyCodabarCharacters()};
        }
        break;
    }
    case BarcodeEncodingType::upce:
        if (BarcodeCheckDigit::allDigits(content) && content.size() == 6)
            return {(QStringLiteral("0") + content).toStdWString(), {}};
        break;
    case BarcodeEncodingType::itf25: {
        // Fewer digits are a shorter number: zeros in front keep its value, as for GTINs.
        if (!BarcodeCheckDigit::allDigits(content) || content.size() > kItfDigits + 1)
            return {{}, Localize().codeWhyItfDigits()};
        if (content.size() <= kItfDigits) {
            const QString digits = content.rightJustified(kItfDigits, u'0');
            return {(digits + QString::number(BarcodeCheckDigit::gtin(digits))).toStdWString(), {}};
        }
        if (content.back().unicode() - u'0' != BarcodeCheckDigit::gtin(QStringView(content).first(kItfDigits)))
            return {{}, Localize().codeWhyItfCheckDigit()};
        break;
    }
    default:
        break;
    }
    return {content.toStdWString(), {}};
}

} // namespace

int BarcodeGenerator::minLength() const
{
    switch (m_symbology) {
    case BarcodeEncodingType::ean8: return 7;
    case BarcodeEncodingType::ean13: return 12;
    case BarcodeEncodingType::upca: return 11;
    case BarcodeEncodingType::upce: return 6;
    default: return 1;
    }
}

int BarcodeGenerator::maxLength() const
{
    switch (m_symbology) {
    case BarcodeEncodingType::ean8: return 8;
    case BarcodeEncodingType::ean13: return 13;
    case BarcodeEncodingType::upca: return 12;
    case BarcodeEncodingType::upce: return 8;
    case BarcodeEncodingType::itf25: return 16;
    default: return 80;
    }
}

bool BarcodeGenerator::isValid(const QString& content) const
{
    if (content.size() < minLength() || content.size() > maxLength())
        return false;
    return encode(content).ok();
}

BarcodeModules BarcodeGenerator::encode(const QString& content) const
{
    const Encodable input = encodableText(m_symbology, content);
    if (!input.error.isEmpty())
        return {.error = input.error};
    try {
        const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(formatOf(m_symbology)).setMargin(0).encode(input.text, 0, 1);
        BarcodeModules result;
        result.text = QString::fromStdWString(input.text);
        // The writer adds UPC-E's check digit itself.
        if (m_symbology == BarcodeEncodingType::upce && result.text.size() == 7)
            result.text += QString::number(BarcodeCheckDigit::upcE(QStringView(result.text).sliced(1)));
        result.modules.reserve(matrix.width());
        for (int x = 0; x < matrix.width(); ++x)
            result.modules.push_back(matrix.get(x, 0));
        return result;
    } catch (const std::exception& error) {
        return {.error = CodeRefusal::ofLibrary(error.what())};
    }
}
