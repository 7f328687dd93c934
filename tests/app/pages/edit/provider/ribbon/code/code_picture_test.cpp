/*
 * Draws barcodes and two-dimensional codes and reads the pictures back with a decoder, so a code
 * counts as right when its text returns. Content that a kind cannot carry must give an error and
 * no picture. The last test checks on its own how the width of a PDF417 code follows from its text
 * length and height.
 */
#include "pages/edit/provider/ribbon/code/code_picture.h"
#include "pages/edit/provider/ribbon/code/pdf417_refit.h"

#include "code/code_reader.h"

#include <gtest/gtest.h>

TEST(CodePicture, EveryBarcodeKindDecodesBack)
{
    struct Case {
        BarcodeEncodingType symbology;
        QString content;
        // The decoded text is kept apart from the content because some kinds add digits. EAN-8
        // turns 9638507 into 96385074: the weighted sum is 86, and 4 brings it to 90. UPC-E puts a
        // 0 in front as well as a check digit at the end.
        std::string decoded;
    };
    const Case cases[] = {
        {BarcodeEncodingType::code128, "LABEL-128", "LABEL-128"},
        {BarcodeEncodingType::code39, "ABC-39", "ABC-39"},
        {BarcodeEncodingType::code93, "CODE93", "CODE93"},
        {BarcodeEncodingType::codeBar, "A12345B", "A12345B"},
        {BarcodeEncodingType::ean8, "9638507", "96385074"},
        {BarcodeEncodingType::ean13, "590123412345", "5901234123457"},
        {BarcodeEncodingType::upca, "03600029145", "036000291452"},
        {BarcodeEncodingType::upce, "123456", "01234565"},
        {BarcodeEncodingType::itf25, "123456789012345", "1234567890123452"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(RibbonEnum::text(c.symbology).toStdString());
        const CodePicture::Picture picture = CodePicture::barcode(c.symbology, c.content, QSize(600, 120));
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(picture.image.size(), QSize(600, 120));
        EXPECT_EQ(qAlpha(picture.image.pixel(0, 0)), 255);  // bars begin at the left edge
        // The picture has no margin on the left, so the reader lays it on white first; a decoder
        // needs that quiet zone to find the code.
        EXPECT_EQ(CodeReader::read(picture.image), c.decoded);
    }
}

TEST(CodePicture, EveryTwoDimensionalKindDecodesBack)
{
    struct Case {
        QrcodeEncodingType symbology;
        QString content;
        QSize size;
    };
    const Case cases[] = {
        {QrcodeEncodingType::qrcode, QString::fromUtf8("https://example.com/标签"), QSize(300, 300)},
        {QrcodeEncodingType::pdf417, "PDF417 content of a label", QSize(570, 150)},
        {QrcodeEncodingType::matriz, "Data Matrix 123", QSize(240, 240)},
        {QrcodeEncodingType::aztec, QString::fromUtf8("Aztec Ä"), QSize(240, 240)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.symbology));
        const CodePicture::Picture picture = CodePicture::qrcode(c.symbology, c.content, c.size);
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(picture.image.size(), c.size);
        // Both sides are UTF-8, so characters outside ASCII must come back byte for byte.
        EXPECT_EQ(CodeReader::read(picture.image), c.content.toStdString());
    }
}

TEST(CodePicture, RefusedContentGivesNoPicture)
{
    struct Case {
        BarcodeEncodingType symbology;
        QString content;
    };
    // The twelve letters have the length EAN-13 accepts above, so it is the characters that are
    // refused. The 17 digits are too many for this kind, which takes 15 above, and the last case
    // is empty.
    const Case barcodes[] = {
        {BarcodeEncodingType::ean13, "ABCDEFGHIJKL"},
        {BarcodeEncodingType::itf25, "12345678901234567"},
        {BarcodeEncodingType::code128, ""},
    };
    for (const Case& c : barcodes) {
        const CodePicture::Picture picture = CodePicture::barcode(c.symbology, c.content, QSize(300, 80));
        EXPECT_FALSE(picture.ok()) << c.content.toStdString();
        EXPECT_TRUE(picture.image.isNull());
    }
    EXPECT_FALSE(CodePicture::qrcode(QrcodeEncodingType::qrcode, "", QSize(100, 100)).ok());
    EXPECT_FALSE(CodePicture::qrcode(QrcodeEncodingType::matriz, QString::fromUtf8("标签"), QSize(100, 100)).ok());
    // 8000 characters are more than the largest QR code can hold.
    EXPECT_FALSE(CodePicture::qrcode(QrcodeEncodingType::qrcode, QString(8000, 'x'), QSize(100, 100)).ok());
    EXPECT_FALSE(CodePicture::qrcode(QrcodeEncodingType::qrcode, "x", QSize(0, 100)).ok());
}

TEST(Pdf417Refit, WidthFollowsTheSizeRule)
{
    struct Case {
        int length;
        std::optional<double> width;  // at a height of 48
    };
    // The divisors grow by 2 for every 16 characters begun, starting from 6: 16 characters give 8
    // and a width of 228, 17 give 10 and 182.4, and 1440 give 6 + 180 = 186. One character more
    // has no width at all.
    const Case cases[] = {
        {16, 48 * 38.0 / 8},
        {17, 48 * 38.0 / 10},
        {0, 48 * 38.0 / 6},
        {1440, 48 * 38.0 / 186},
        {1441, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto width = Pdf417Refit::widthFor(QString(c.length, 'a'), 48);
        // Both must agree on whether there is a width before either is read below.
        ASSERT_EQ(width.has_value(), c.width.has_value()) << c.length;
        if (width)
            EXPECT_DOUBLE_EQ(*width, *c.width) << c.length;
    }
}
