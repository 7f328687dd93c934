/*
 * Checks the barcode and 2-D renderers directly, without a view or a board. Small helpers paint an
 * input into a transparent image the size of its box and hand back the renderer's error text,
 * which is empty on success. The tests then scan the image with a code reader or inspect single
 * pixels for bar widths, text position and the red error mark. The last test redirects the
 * process's standard output to a file to prove that drawing prints nothing.
 */
#include "pages/edit/widget/ribbon/code/barcode_renderer.h"
#include "pages/edit/widget/ribbon/code/code_error_mark.h"
#include "pages/edit/widget/ribbon/code/qr_renderer.h"

#include "code/code_reader.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// Board dots: 8 per millimetre at zoom 1.
constexpr double kDotsPerMm = 8;

// Rounds a fractional box up to whole pixels so the right and bottom edges are not cut off. The
// background stays transparent, which lets the tests tell painted pixels from untouched ones.
QImage drawn(const QSizeF& box, const std::function<void(QPainter&)>& paint)
{
    QImage image(int(std::ceil(box.width())), int(std::ceil(box.height())), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    painter.end();
    return image;
}

// The box sets both the image size and the area given to the renderer. The error pointer may be
// null when a test looks at the picture alone.
QImage barcode(const BarcodeRenderer::Input& input, const QSizeF& box, QString* error = nullptr)
{
    return drawn(box, [&](QPainter& p) {
        const QString e = BarcodeRenderer::paint(p, input, box);
        if (error)
            *error = e;
    });
}

QImage qr(const QrRenderer::Input& input, const QSizeF& box, QString* error = nullptr)
{
    return drawn(box, [&](QPainter& p) {
        const QString e = QrRenderer::paint(p, input, box);
        if (error)
            *error = e;
    });
}

bool isBlack(QRgb pixel)
{
    // Alpha has to be checked as well: a transparent pixel has zero red, green and blue and would
    // otherwise count as black.
    return qAlpha(pixel) == 255 && qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
}

int blackPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += isBlack(image.pixel(x, y));
    return n;
}

// The left-most column with a bar in the top half; -1 when there is none.
int firstBarColumn(const QImage& image)
{
    // Goes column by column. With the text above the bars, the first bar still wins, because it
    // stands further left than the centred text.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height() / 2; ++y)
            if (isBlack(image.pixel(x, y)))
                return x;
    return -1;
}

// The error mark is red in the middle of the box.
bool showsErrorMark(const QImage& image)
{
    // Samples three dots inside the lower edge of an icon centred in the box, the same column as
    // the middle of the image.
    const QRgb centre = image.pixel(image.width() / 2, image.height() / 2 + int(CodeErrorMark::kIconSize / 2) - 3);
    return qAlpha(centre) == 255 && qRed(centre) > 200 && qGreen(centre) < 100;
}

} // namespace

TEST(BarcodeRenderer, EveryKindDecodesBackToTheFilteredContent)
{
    struct Case {
        BarcodeEncodingType symbology;
        QString content;
        std::string decoded;
    };
    // The last column is what the scanner returns, including digits the renderer adds. UPC-E gains
    // a leading 0 and the check digit 5. The 15 digits for itf25 gain a 2, which makes the count
    // even, as a symbology that encodes digits in pairs requires.
    const Case cases[] = {
        {BarcodeEncodingType::code128, QString::fromUtf8("Label-128 ok"), "Label-128 ok"},
        {BarcodeEncodingType::code39, "ABC-39", "ABC-39"},
        {BarcodeEncodingType::code93, "CODE93", "CODE93"},
        {BarcodeEncodingType::codeBar, "A12345B", "A12345B"},
        {BarcodeEncodingType::ean8, "9638507", "96385074"},
        // Padded with seven zeros, then the check digit.
        {BarcodeEncodingType::ean13, "12345", "1234500000003"},
        {BarcodeEncodingType::upca, "03600029145", "036000291452"},
        {BarcodeEncodingType::upce, "123456", "01234565"},
        {BarcodeEncodingType::itf25, "123456789012345", "1234567890123452"},
    };
    // Runs each symbology with the text absent, above and below, since the text line takes height
    // from the bars and must not spoil the scan.
    for (const int style : {0, 1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(RibbonEnum::text(c.symbology).toStdString() + " style " + std::to_string(style));
            const BarcodeRenderer::Input input{c.symbology, c.content, 2.4, style};
            const QSizeF box(50 * kDotsPerMm, 15 * kDotsPerMm);
            QString error;
            const QImage image = barcode(input, box, &error);
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            EXPECT_EQ(CodeReader::read(image), c.decoded);
        }
    }
}

TEST(BarcodeRenderer, TheHumanReadableLineSitsAboveOrBelowTheBars)
{
    struct Case {
        int style;
        bool barsInTopRow;
        bool barsInBottomRow;
    };
    // Style 0 has bars from top to bottom, 1 puts the text above and 2 below. Style 7 stands for
    // an unknown value and has to look like 2.
    const Case cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {7, true, false}};
    const QSizeF box(320, 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const QImage image = barcode({BarcodeEncodingType::code128, "ABC", 2.4, c.style}, box);
        // The first bar, left of the centred text, reaches the edges where bars are drawn.
        const int x = firstBarColumn(image);
        // Without a bar the column is -1, and the pixel lookups below would be out of range.
        ASSERT_GE(x, 0);
        EXPECT_EQ(isBlack(image.pixel(x, 0)), c.barsInTopRow);
        EXPECT_EQ(isBlack(image.pixel(x, image.height() - 1)), c.barsInBottomRow);
    }
}

TEST(BarcodeRenderer, ATextTallerThanTheBoxKeepsBarsOfTwentyDots)
{
    // The box is 40 dots high and the text would leave no room, yet bars must fill rows 0 to 19.
    // Row 20 is left unchecked, and row 21 must be free of them.
    const QImage image = barcode({BarcodeEncodingType::code128, "ABC", 10, 2}, QSizeF(320, 40));
    const int x = firstBarColumn(image);
    ASSERT_GE(x, 0);
    EXPECT_TRUE(isBlack(image.pixel(x, 19)));
    EXPECT_FALSE(isBlack(image.pixel(x, 21)));
}

TEST(BarcodeRenderer, BarsAreWholeDotsCentredWithTheirQuietZones)
{
    // Code 128 "Probe-42": 123 modules. In 20 mm (160 dots) one dot each with 18 dots of quiet
    // zone either side; in 40 mm two dots each.
    struct Case {
        double width;
        int module;
    };
    // 369 is exactly three times 123, so modules of three dots would fit but leave no quiet zone.
    // Widths 369 and 370 therefore have to stay at two dots, 246 in all.
    for (const Case c : {Case{160, 1}, Case{320, 2}, Case{369, 2}, Case{370, 2}}) {
        SCOPED_TRACE(c.width);
        const QImage image = barcode({BarcodeEncodingType::code128, "Probe-42", 2.4, 0}, QSizeF(c.width, 80));
        int left = -1;
        int right = -1;
        for (int x = 0; x < image.width(); ++x) {
            // Row 40 is the middle of the 80-dot box; style 0 has no text that could be taken for
            // a bar.
            if (isBlack(image.pixel(x, 40))) {
                right = x;
                if (left < 0)
                    left = x;
            }
        }
        EXPECT_EQ(right - left + 1, 123 * c.module);
        // An odd remainder cannot be split evenly: 160 - 123 leaves 37 dots, so 18 on one side and
        // 19 on the other are accepted.
        EXPECT_LE(std::abs(left - (image.width() - 1 - right)), 1);
        EXPECT_EQ(CodeReader::read(image), "Probe-42");
    }
}

TEST(BarcodeRenderer, ContentThatCannotBeDrawnShowsTheMarkAndNothingReadable)
{
    struct Case {
        BarcodeEncodingType symbology;
        QString content;
    };
    const Case cases[] = {
        {BarcodeEncodingType::ean8, "12AB567"},
        {BarcodeEncodingType::ean13, ""},
        // Passes the character filter; the generator refuses the length.
        {BarcodeEncodingType::code128, QString(81, 'A')},
        {BarcodeEncodingType::itf25, "12345678901234567"},
        {BarcodeEncodingType::code39, QString::fromUtf8("中文")},
    };
    const QSizeF box(50 * kDotsPerMm, 15 * kDotsPerMm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        const BarcodeRenderer::Input input{c.symbology, c.content, 2.4, 2};
        QString error;
        const QImage image = barcode(input, box, &error);
        EXPECT_FALSE(error.isEmpty());
        // The check that runs without a painter has to agree with what painting reports, or a code
        // could carry a mark without being flagged, or the reverse.
        EXPECT_EQ(BarcodeRenderer::error(input, box), error);
        EXPECT_TRUE(showsErrorMark(image));
        // No bars or text may be left under or beside the mark.
        EXPECT_EQ(blackPixels(image), 0);
        EXPECT_EQ(CodeReader::read(image), "<unreadable>");
    }
}

TEST(QrRenderer, EveryKindDecodesBack)
{
    struct Case {
        QrcodeEncodingType symbology;
        QString content;
        QSizeF box;
    };
    const Case cases[] = {
        {QrcodeEncodingType::qrcode, QString::fromUtf8("héllo"), QSizeF(20 * kDotsPerMm, 20 * kDotsPerMm)},
        // Not square: the QR code keeps square modules, fitted to the shorter side.
        {QrcodeEncodingType::qrcode, QString::fromUtf8("https://example.com/标签"), QSizeF(300, 180)},
        {QrcodeEncodingType::pdf417, "PDF417 content of a label", QSizeF(38 * kDotsPerMm, 10 * kDotsPerMm)},
        {QrcodeEncodingType::matriz, "Data Matrix 123", QSizeF(20 * kDotsPerMm, 20 * kDotsPerMm)},
        {QrcodeEncodingType::matriz, "Data Matrix 123", QSizeF(38 * kDotsPerMm, 20 * kDotsPerMm)},
        {QrcodeEncodingType::aztec, QString::fromUtf8("Aztec Ä"), QSizeF(20 * kDotsPerMm, 20 * kDotsPerMm)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        // The third field is an error for PDF417 supplied from outside; empty means there is none.
        const QrRenderer::Input input{c.symbology, c.content, {}};
        QString error;
        const QImage image = qr(input, c.box, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(CodeReader::read(image), c.content.toStdString());
    }
}

TEST(QrRenderer, ContentThatCannotBeDrawnShowsTheMarkAndNothingReadable)
{
    struct Case {
        QrcodeEncodingType symbology;
        QString content;
        // Passed into the input as it stands, so a refusal decided before painting can be tested;
        // the cases without one leave it empty.
        QString pdf417Error;
    };
    // A QR code holds at most 2,953 bytes, so 8,000 characters cannot fit whatever the size of the
    // box.
    const Case cases[] = {
        {QrcodeEncodingType::qrcode, "", {}},
        {QrcodeEncodingType::aztec, "", {}},
        {QrcodeEncodingType::qrcode, QString(8000, 'x'), {}},
        {QrcodeEncodingType::matriz, QString::fromUtf8("标签"), {}},
        {QrcodeEncodingType::pdf417, "far too long", "too many rows"},
        // Too large for one dot per module in the box.
        {QrcodeEncodingType::pdf417, QString(600, 'p'), {}},
    };
    const QSizeF box(160, 160);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.left(20).toStdString());
        const QrRenderer::Input input{c.symbology, c.content, c.pdf417Error};
        QString error;
        const QImage image = qr(input, box, &error);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(QrRenderer::error(input, box), error);
        EXPECT_TRUE(showsErrorMark(image));
        EXPECT_EQ(blackPixels(image), 0);
    }
}

TEST(CodeRenderers, DrawingWritesNothingToStandardOutput)
{
    QTemporaryFile out;
    ASSERT_TRUE(out.open());
    // Empties the C library's buffer first; text printed earlier would otherwise be written into
    // the temporary file and fail the test.
    std::fflush(stdout);
    // Keeps a second descriptor for the real output, so the test runner's own messages can go
    // there again afterwards.
    const int saved = ::dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    ::dup2(out.handle(), STDOUT_FILENO);
    // Check digits completed, a refused content, a long Code 128 and a PDF417 sized by its rule.
    for (const auto& [symbology, content] : std::vector<std::pair<BarcodeEncodingType, QString>>{
             {BarcodeEncodingType::ean13, "12345"}, {BarcodeEncodingType::upce, "12"}, {BarcodeEncodingType::ean8, "12AB"},
             {BarcodeEncodingType::code128, "Probe-42"}}) {
        // The pictures and errors are ignored, as what matters here is whether any of these paths
        // prints.
        barcode({symbology, content, 2.4, 2}, QSizeF(320, 120));
    }
    qr({QrcodeEncodingType::pdf417, "PDF417 content of a label", {}}, QSizeF(304, 80));
    // Flushed while the redirection still holds. Text left in the buffer would go to the real
    // output after the switch back and escape the check.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    // The redirected output shares its file position with this descriptor, so anything written has
    // moved it; reading must start at the beginning.
    out.seek(0);
    EXPECT_EQ(out.readAll().toStdString(), "");
}
