#include "tool/barcode/barcode_generator.h"
#include "tool/barcode/barcode_tool.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

namespace {

ZXing::BarcodeFormat formatOf(BarcodeEncodingType symbology)
{
    using F = ZXing::BarcodeFormat;
    const F formats[] = {F::Code128, F::Code39, F::Code93, F::Codabar, F::EAN8, F::EAN13, F::UPCA, F::UPCE, F::ITF};
    return formats[int(symbology) - 1];
}

// Draws the modules 3 pixels wide with a quiet zone and reads the symbol back.
std::string drawAndRead(BarcodeEncodingType symbology, const BarcodeModules& bars)
{
    const int scale = 3;
    const int quiet = 12 * scale;
    const int width = int(bars.modules.size()) * scale + 2 * quiet;
    const int height = 40;
    std::vector<uint8_t> pixels(size_t(width) * height, 255);
    for (int y = 0; y < height; ++y) {
        for (size_t m = 0; m < bars.modules.size(); ++m) {
            if (bars.modules[m]) {
                for (int s = 0; s < scale; ++s)
                    pixels[size_t(y) * width + quiet + m * scale + s] = 0;
            }
        }
    }
    const ZXing::ImageView image(pixels.data(), width, height, ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(image, ZXing::DecodeHints().setFormats(formatOf(symbology)));
    return result.isValid() ? result.text() : std::string("<unreadable>");
}

struct RoundTrip {
    BarcodeEncodingType symbology;
    QString content;
    std::string decoded;  // what a scanner reads from the drawn symbol
};

} // namespace

TEST(BarcodeGenerator, CompletedContentDecodesBack)
{
    const RoundTrip cases[] = {
        {BarcodeEncodingType::ean13, "590123412345", "5901234123457"},
        {BarcodeEncodingType::ean13, "123", "1230000000000"},
        {BarcodeEncodingType::ean8, "9638507", "96385074"},
        {BarcodeEncodingType::upca, "03600029145", "036000291452"},
        // The six digits are drawn with number system 0 and the symbol's own check digit.
        {BarcodeEncodingType::upce, "12", "00001250"},
        {BarcodeEncodingType::upce, "123456", "01234565"},
        {BarcodeEncodingType::code128, "Hello-128", "Hello-128"},
        {BarcodeEncodingType::code128, "A\tB", "A\tB"},
        {BarcodeEncodingType::code39, "ABC-123", "ABC-123"},
        {BarcodeEncodingType::code93, "CODE 93", "CODE 93"},
        {BarcodeEncodingType::codeBar, "A40156B", "40156"},
        {BarcodeEncodingType::itf25, "123456789012345", "1234567890123452"},
        {BarcodeEncodingType::itf25, "1234567890123452", "1234567890123452"},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(RibbonEnum::text(c.symbology).toStdString() + " " + c.content.toStdString());
        const QString fitted = BarcodeTool::validContentFliter(c.symbology, c.content);
        ASSERT_FALSE(fitted.isEmpty());
        const BarcodeModules bars = BarcodeTool::getBarcode(c.symbology).encode(fitted);
        ASSERT_TRUE(bars.ok()) << bars.error.toStdString();
        EXPECT_EQ(drawAndRead(c.symbology, bars), c.decoded);
    }
}

TEST(BarcodeGenerator, RefusalsCarryAReason)
{
    const struct {
        BarcodeEncodingType symbology;
        QString content;
    } cases[] = {
        {BarcodeEncodingType::code128, QString(81, QLatin1Char('x'))},
        {BarcodeEncodingType::codeBar, "12x4"},
        {BarcodeEncodingType::itf25, "1234567890123450"},
        {BarcodeEncodingType::ean13, "5901234123450"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        const BarcodeGenerator generator(c.symbology);
        EXPECT_FALSE(generator.isValid(c.content));
        const BarcodeModules bars = generator.encode(c.content);
        EXPECT_FALSE(bars.ok());
        EXPECT_TRUE(bars.modules.empty());
    }
}
