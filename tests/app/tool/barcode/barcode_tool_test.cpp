#include "tool/barcode/barcode_tool.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
    BarcodeEncodingType symbology;
    QString content;
    QString expected;
};

void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << RibbonEnum::text(c.symbology).toStdString() << " [" << c.content.toStdString() << "]";
}

class ValidContentFilter : public ::testing::TestWithParam<FilterCase> {};

const QString kAsciiControls = QStringLiteral("A\tB\x01");

const FilterCase kFilterCases[] = {
    {BarcodeEncodingType::ean13, "590123412345", "5901234123457"},
    {BarcodeEncodingType::ean13, "5901234123450", "5901234123457"},  // wrong check digit typed
    {BarcodeEncodingType::ean13, "123", "1230000000000"},
    {BarcodeEncodingType::ean13, "59012341234599", "5901234123457"},
    {BarcodeEncodingType::ean8, "9638507", "96385074"},
    {BarcodeEncodingType::ean8, "96385070", "96385074"},
    {BarcodeEncodingType::ean8, "1", "10000007"},
    {BarcodeEncodingType::upca, "03600029145", "036000291452"},
    {BarcodeEncodingType::upca, "036000291450", "036000291452"},
    {BarcodeEncodingType::upce, "12", "000125"},
    {BarcodeEncodingType::upce, "123456", "123456"},
    {BarcodeEncodingType::upce, "1234567", "123456"},
    {BarcodeEncodingType::code128, "Hello-128", "Hello-128"},
    {BarcodeEncodingType::code128, kAsciiControls, kAsciiControls},
    {BarcodeEncodingType::code128, "café", ""},
    {BarcodeEncodingType::code128, QString(80, QLatin1Char('x')), QString(80, QLatin1Char('x'))},
    // Longer than the generator draws: invalid, not cut or re-encoded.
    {BarcodeEncodingType::code128, QString(81, QLatin1Char('x')), ""},
    {BarcodeEncodingType::code128, "", ""},
    {BarcodeEncodingType::code39, "ABC-123", "ABC-123"},
    {BarcodeEncodingType::code39, "", ""},
    // Only its own 43 characters: lower case would be drawn as pairs that scan as "+A+B+C".
    {BarcodeEncodingType::code39, "abc", ""},
    {BarcodeEncodingType::code39, "AB!", ""},
    {BarcodeEncodingType::code39, "A B$/+%.-9", "A B$/+%.-9"},
    {BarcodeEncodingType::code93, "CODE 93", "CODE 93"},
    {BarcodeEncodingType::codeBar, "A40156B", "A40156B"},
    {BarcodeEncodingType::codeBar, "12x4", ""},
    {BarcodeEncodingType::itf25, "123456789012345", "123456789012345"},
    {BarcodeEncodingType::itf25, "1234567890123452", "1234567890123452"},
    {BarcodeEncodingType::itf25, "1234567890123450", ""},  // wrong check digit
    {BarcodeEncodingType::itf25, "12345678901234", "12345678901234"},  // drawn with zeros in front
    {BarcodeEncodingType::itf25, "123", "123"},
    {BarcodeEncodingType::itf25, "12345678901234567", ""},
    {BarcodeEncodingType::itf25, "12345678901234a", ""},
};

} // namespace

TEST_P(ValidContentFilter, FitsContentToItsSymbology)
{
    const FilterCase& c = GetParam();
    EXPECT_EQ(BarcodeTool::validContentFliter(c.symbology, c.content), c.expected);
    const BarcodeTool::FilterResult byValue = BarcodeTool::validContentFliter(int(c.symbology), c.content);
    EXPECT_TRUE(byValue.ok());
    EXPECT_EQ(byValue.content, c.expected);
}

INSTANTIATE_TEST_SUITE_P(PartTable, ValidContentFilter, ::testing::ValuesIn(kFilterCases),
                         [](const ::testing::TestParamInfo<FilterCase>& info) {
                             QString name = RibbonEnum::text(info.param.symbology) + QString::number(info.index);
                             return name.remove(QLatin1Char('-')).toStdString();
                         });

TEST(BarcodeTool, DigitRulesRejectAnythingButDigits)
{
    const QString rejected[] = {"", "12a4", "12 34", "-123", "+123", "１２３", "123\n", "\n123", "12.3"};
    for (const QString& content : rejected) {
        SCOPED_TRACE(content.toStdString());
        EXPECT_EQ(BarcodeTool::validEAN8(content), "");
        EXPECT_EQ(BarcodeTool::validEAN13(content), "");
        EXPECT_EQ(BarcodeTool::validUPCA(content), "");
        EXPECT_EQ(BarcodeTool::validUPCE(content), "");
    }
}

TEST(BarcodeTool, TypeValuesOutsideTheEnumAreErrors)
{
    for (int value : {0, 10, -1, 1000}) {
        SCOPED_TRACE(value);
        const QString message = QStringLiteral("Invalid value for BarcodeEncodingType: %1").arg(value);
        const BarcodeTool::FilterResult filtered = BarcodeTool::validContentFliter(value, "123");
        EXPECT_FALSE(filtered.ok());
        EXPECT_EQ(filtered.error, message);
        const BarcodeTool::GeneratorLookup lookup = BarcodeTool::getBarcode(value);
        EXPECT_FALSE(lookup.ok());
        EXPECT_EQ(lookup.error, message);
    }
    for (int value = 1; value <= 9; ++value) {
        const BarcodeTool::GeneratorLookup lookup = BarcodeTool::getBarcode(value);
        ASSERT_TRUE(lookup.ok());
        EXPECT_EQ(int(lookup.generator->symbology()), value);
    }
}

TEST(BarcodeTool, SymbologyNames)
{
    const char* names[] = {"Code128", "Code39", "Code93", "CodeBar", "EAN-8", "EAN-13", "UPC-A", "UPC-E", "ITF25"};
    for (int value = 1; value <= 9; ++value)
        EXPECT_EQ(RibbonEnum::text(BarcodeEncodingType(value)), QString::fromLatin1(names[value - 1]));
}
