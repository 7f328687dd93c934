#include "tool/barcode/barcode_generator.h"
#include "tool/barcode/barcode_tool.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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
        // Fewer digits, an odd count too, are the same number with zeros in front.
        {BarcodeEncodingType::itf25, "1234567890", "0000012345678905"},
        {BarcodeEncodingType::itf25, "123", "0000000000001236"},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(RibbonEnum::text(c.symbology).toStdString() + " " + c.content.toStdString());
        const QString fitted = BarcodeTool::validContentFliter(c.symbology, c.content);
        ASSERT_FALSE(fitted.isEmpty());
        const BarcodeModules bars = BarcodeTool::getBarcode(c.symbology).encode(fitted);
        ASSERT_TRUE(bars.ok()) << bars.error.toStdString();
        EXPECT_EQ(drawAndRead(c.symbology, bars), c.decoded);
        // The characters the bars hold, for the line under them: what a scanner reads, with
        // Codabar's start and stop characters.
        if (c.symbology != BarcodeEncodingType::codeBar)
            EXPECT_EQ(bars.text.toStdString(), c.decoded);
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
        {BarcodeEncodingType::itf25, "12345678901234567"},
        {BarcodeEncodingType::itf25, "12345 67890"},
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

namespace {

// What a scanner should read from the symbol of content the rules accepted: the fitted content
// itself, completed by the symbol's own check digit or without Codabar's start and stop.
std::string meant(BarcodeEncodingType symbology, const QString& fitted)
{
    switch (symbology) {
    case BarcodeEncodingType::codeBar: {
        const QString guards = QStringLiteral("ABCDTN*E");
        const bool guarded = fitted.size() >= 2 && guards.contains(fitted.front().toUpper());
        return (guarded ? fitted.mid(1, fitted.size() - 2) : fitted).toStdString();
    }
    case BarcodeEncodingType::upce: {
        // Number system 0, the six digits, and the check digit of the UPC-A they stand for.
        const QString d = fitted;
        QString upca;
        const QChar last = d[5];
        if (last <= u'2')
            upca = d.left(2) + last + QStringLiteral("0000") + d.mid(2, 3);
        else if (last == u'3')
            upca = d.left(3) + QStringLiteral("00000") + d.mid(3, 2);
        else if (last == u'4')
            upca = d.left(4) + QStringLiteral("00000") + d[4];
        else
            upca = d.left(5) + QStringLiteral("0000") + last;
        upca.prepend(u'0');
        int sum = 0;
        for (int i = 0; i < 11; ++i)
            sum += (upca[i].unicode() - u'0') * (i % 2 == 0 ? 3 : 1);
        return (QStringLiteral("0") + d + QString::number((10 - sum % 10) % 10)).toStdString();
    }
    case BarcodeEncodingType::itf25:
        if (fitted.size() <= 15) {
            const QString digits = fitted.rightJustified(15, u'0');
            int sum = 0;
            for (int i = 0; i < 15; ++i)
                sum += (digits[i].unicode() - u'0') * (i % 2 == 0 ? 3 : 1);
            return (digits + QString::number((10 - sum % 10) % 10)).toStdString();
        }
        return fitted.toStdString();
    default:
        return fitted.toStdString();
    }
}

std::string readBack(BarcodeEncodingType symbology, const QString& fitted, const BarcodeModules& bars)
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
    ZXing::DecodeHints hints;
    hints.setFormats(formatOf(symbology));
    // Code 39 takes only its own 43 characters: read as a scanner does by default, not in
    // full-ASCII mode.
    hints.setTryCode39ExtendedMode(false);
    const ZXing::Result result = ZXing::ReadBarcode(image, hints);
    return result.isValid() ? result.text() : std::string("<unreadable>");
}

// Contents a user may type: every ASCII character alone and between others, the guards and
// delimiters of the symbologies, digit runs of every length the digit rules see, and
// random texts.
QStringList candidateContents()
{
    QStringList contents = {
        "*ABC*", "*", "**", "A*B", "AB", "A", "B", "1", "12", "123", "A1B", "A12B", "a1b", "T1N", "T12N", "E12*",
        "ABCD", "A40156B", "40156", "+A", "%U", "$", "/", "abc", "ABC-123", "CODE 93", "Hello-128", " ", "  A",
        "A ", "-", ".", "0", "00", "café", "中文", "A\tB", "DA12D", "C$:/.+C",
    };
    for (char16_t c = 0; c < 128; ++c) {
        const QString one(QChar{c});
        contents << one << QStringLiteral("A") + one + QStringLiteral("B") << one + QStringLiteral("12")
                 << QStringLiteral("12") + one << one + one;
    }
    QString digits;
    for (int n = 1; n <= 20; ++n) {
        digits += QChar(u'0' + (n * 7) % 10);
        contents << digits;
    }
    std::mt19937 random(20261215);
    // Digit runs around the fixed lengths of the digit symbologies (ITF-16 takes up to 16).
    for (int i = 0; i < 60; ++i) {
        QString run;
        const int length = 5 + i % 13;
        for (int k = 0; k < length; ++k)
            run += QChar(u'0' + int(random() % 10));
        contents << run;
        if (length == 15) {
            int sum = 0;
            for (int k = 0; k < 15; ++k)
                sum += (run[k].unicode() - u'0') * (k % 2 == 0 ? 3 : 1);
            contents << run + QString::number((10 - sum % 10) % 10);
        }
    }
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcxyz-. $/+%*:!\"#@~");
    for (int i = 0; i < 400; ++i) {
        const int length = 1 + int(random() % (i < 300 ? 12 : 80));
        QString text;
        for (int k = 0; k < length; ++k)
            text += alphabet[int(random() % alphabet.size())];
        contents << text;
    }
    return contents;
}

} // namespace

TEST(BarcodeGenerator, EveryContentTheRulesAcceptDecodesBackToWhatWasMeant)
{
    const QStringList contents = candidateContents();
    const BarcodeEncodingType symbologies[] = {
        BarcodeEncodingType::code128, BarcodeEncodingType::code39, BarcodeEncodingType::code93,
        BarcodeEncodingType::codeBar, BarcodeEncodingType::ean8,   BarcodeEncodingType::ean13,
        BarcodeEncodingType::upca,    BarcodeEncodingType::upce,   BarcodeEncodingType::itf25,
    };
    for (BarcodeEncodingType symbology : symbologies) {
        int accepted = 0;
        for (const QString& content : contents) {
            const QString fitted = BarcodeTool::validContentFliter(symbology, content);
            if (fitted.isEmpty())
                continue;
            ++accepted;
            SCOPED_TRACE(RibbonEnum::text(symbology).toStdString() + " [" + content.toStdString() + "] fitted ["
                         + fitted.toStdString() + "]");
            const BarcodeModules bars = BarcodeTool::getBarcode(symbology).encode(fitted);
            ASSERT_TRUE(bars.ok()) << "accepted content is drawn: " << bars.error.toStdString();
            EXPECT_EQ(readBack(symbology, fitted, bars), meant(symbology, fitted));
        }
        EXPECT_GT(accepted, 10) << RibbonEnum::text(symbology).toStdString();
    }
}

TEST(BarcodeGenerator, ContentNoScannerCanReadIsInvalid)
{
    const struct {
        BarcodeEncodingType symbology;
        QString content;
    } cases[] = {
        // Code 39's start and stop character inside the content.
        {BarcodeEncodingType::code39, "*ABC*"},
        {BarcodeEncodingType::code39, "*"},
        {BarcodeEncodingType::code39, "A*B"},
        {BarcodeEncodingType::code39, "a*"},
        // Codabar start and stop with too few data characters between them.
        {BarcodeEncodingType::codeBar, "AB"},
        {BarcodeEncodingType::codeBar, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(RibbonEnum::text(c.symbology).toStdString() + " " + c.content.toStdString());
        EXPECT_EQ(BarcodeTool::validContentFliter(c.symbology, c.content), QString());
        EXPECT_FALSE(BarcodeTool::getBarcode(c.symbology).isValid(c.content));
        EXPECT_FALSE(BarcodeTool::getBarcode(c.symbology).encode(c.content).ok());
    }
}
