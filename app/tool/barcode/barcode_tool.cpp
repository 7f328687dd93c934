/*
 * Turns raw content into content its symbology can hold, or into an empty string. Calls with a
 * stored integer first look up the enum value and then use the overload that takes the enum. From
 * there EAN and UPC content is cut or filled to a fixed length, while the other symbologies return
 * it unchanged if the generator can draw it.
 */
#include "tool/barcode/barcode_tool.h"

#include "common/log/llog.h"
#include "tool/barcode/barcode_check_digit.h"

#include <algorithm>


namespace BarcodeTool {

namespace {

// What differs between EAN-8, EAN-13 and UPC-A. Weight 3 must fall on the last of the `kept`
// digits, hence threeOnEven is true for 7 and 11 digits and false for 12.
struct DigitRule {
    const char* name;       // console name when the content is rejected
    const char* sumLabel;   // console label of the check digit
    const char* newLabel;   // console label of the result
    int kept;
    bool threeOnEven;
};

// Keep the first digits, pad with zeros on the right, append the check digit.
QString completeWithCheckDigit(const QString& content, const DigitRule& rule)
{
    if (!BarcodeCheckDigit::allDigits(content)) {
        llog().d(QString::fromUtf8(rule.name) + QStringLiteral("无效"));
        return {};
    }
    // A check digit already in the content is cut off and computed again: for EAN-8, 12345678
    // becomes 12345670.
    const QString kept = content.left(rule.kept);
    const int check = BarcodeCheckDigit::gs1(kept, rule.threeOnEven);
    // The sum was taken before padding, which changes nothing: weights count from the left and
    // zeros on the right add 0. In EAN-8, 12 sums to 5 and gives 12000005.
    const QString result = kept.leftJustified(rule.kept, QLatin1Char('0')) + QString::number(check);
    llog().d(QString::fromUtf8(rule.sumLabel) + QString::number(check) + QString::fromUtf8(rule.newLabel) + result);
    return result;
}

} // namespace

GeneratorLookup getBarcode(int type)
{
    const auto lookup = RibbonEnum::fromValue<BarcodeEncodingType>(type);
    if (!lookup.ok())
        return {std::nullopt, lookup.error().message};
    return {getBarcode(*lookup), {}};
}

BarcodeGenerator getBarcode(BarcodeEncodingType symbology)
{
    return BarcodeGenerator(symbology);
}

FilterResult validContentFliter(int type, const QString& content)
{
    const auto lookup = RibbonEnum::fromValue<BarcodeEncodingType>(type);
    if (!lookup.ok())
        return {{}, lookup.error().message};
    // Refused content still counts as ok() here, so callers must also test for an empty string.
    return {validContentFliter(*lookup, content), {}};
}

QString validContentFliter(BarcodeEncodingType symbology, const QString& content)
{
    const BarcodeGenerator generator = getBarcode(symbology);
    QString result;
    switch (symbology) {
    case BarcodeEncodingType::ean8: result = validEAN8(content); break;
    case BarcodeEncodingType::ean13: result = validEAN13(content); break;
    case BarcodeEncodingType::upca: result = validUPCA(content); break;
    case BarcodeEncodingType::upce: result = validUPCE(content); break;
    case BarcodeEncodingType::code128: result = validCode128(content); break;
    // The generator only judges here: a short ITF number is returned as given and gets its zeros
    // and check digit in encode().
    default: result = generator.isValid(content) ? content : QString(); break;
    }
    llog().d(QStringLiteral("%1  minLength: %2, maxLength: %3   newContent:%4")
                    .arg(RibbonEnum::text(symbology))
                    .arg(generator.minLength())
                    .arg(generator.maxLength())
                    .arg(result));
    return result;
}

QString validEAN8(const QString& content)
{
    return completeWithCheckDigit(content, {"EAN8  ", "EAN8 sum :", "  newean8:", 7, true});
}

QString validEAN13(const QString& content)
{
    return completeWithCheckDigit(content, {"EAN13 ", "EAN13 sum :", "  newean13:", 12, false});
}

QString validUPCA(const QString& content)
{
    return completeWithCheckDigit(content, {"UPC-A ", "UPC-A sum :", "  newupca:", 11, true});
}

QString validUPCE(const QString& content)
{
    if (!BarcodeCheckDigit::allDigits(content)) {
        llog().d(QStringLiteral("UPC-E 无效"));
        return {};
    }
    const QString kept = content.left(6);
    const int d = BarcodeCheckDigit::gs1(kept, true);
    // Fewer than six digits are filled on the left to five and d becomes the sixth: 123 gives d =
    // 6 and 001236. Otherwise the first six are used as they are and d is only logged.
    const QString result = kept.size() < 6 ? kept.rightJustified(5, QLatin1Char('0')) + QString::number(d) : kept;
    llog().d(QStringLiteral("UPC-E sum :%1  newupce:%2").arg(d).arg(result));
    return result;
}

QString validCode128(const QString& content)
{
    // ASCII alone is not enough: the generator also refuses over-long content, and that
    // content must read as invalid rather than be drawn as something else.
    const bool ascii = !content.isEmpty()
        && std::all_of(content.begin(), content.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii || !getBarcode(BarcodeEncodingType::code128).isValid(content)) {
        llog().d(QStringLiteral("128 无效"));
        return {};
    }
    return content;
}

} // namespace BarcodeTool
