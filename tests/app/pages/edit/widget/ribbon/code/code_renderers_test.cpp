#include "pages/edit/provider/ribbon/code/edit_qr_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/code/barcode_renderer.h"
#include "pages/edit/widget/ribbon/code/code_error_mark.h"
#include "pages/edit/widget/ribbon/code/qr_renderer.h"

#include "code/code_reader.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Board dots: 8 per millimetre at zoom 1.
constexpr double kDotsPerMm = 8;

QImage drawn(const QSizeF& box, const std::function<void(QPainter&)>& paint)
{
    QImage image(int(std::ceil(box.width())), int(std::ceil(box.height())), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    painter.end();
    return image;
}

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

// The error mark is red in the middle of the box.
bool showsErrorMark(const QImage& image)
{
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
    const Case cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {7, true, false}};
    const QSizeF box(320, 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const QImage image = barcode({BarcodeEncodingType::code128, "ABC", 2.4, c.style}, box);
        // The first module column is a bar wherever bars are drawn; the text is centred, away from it.
        EXPECT_EQ(isBlack(image.pixel(0, 0)), c.barsInTopRow);
        EXPECT_EQ(isBlack(image.pixel(0, image.height() - 1)), c.barsInBottomRow);
    }
}

TEST(BarcodeRenderer, ATextTallerThanTheBoxKeepsBarsOfTwentyDots)
{
    const QImage image = barcode({BarcodeEncodingType::code128, "ABC", 10, 2}, QSizeF(320, 40));
    EXPECT_TRUE(isBlack(image.pixel(0, 19)));
    EXPECT_FALSE(isBlack(image.pixel(0, 21)));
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
        {BarcodeEncodingType::itf25, "12345"},
        {BarcodeEncodingType::code39, QString::fromUtf8("中文")},
    };
    const QSizeF box(50 * kDotsPerMm, 15 * kDotsPerMm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        const BarcodeRenderer::Input input{c.symbology, c.content, 2.4, 2};
        QString error;
        const QImage image = barcode(input, box, &error);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(BarcodeRenderer::error(input, box), error);
        EXPECT_TRUE(showsErrorMark(image));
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
        QrRenderer::Input input{c.symbology, c.content, {}, {}};
        if (c.symbology == QrcodeEncodingType::pdf417) {
            QrRibbonModel model;
            model.content = c.content;
            model.encodingType = int(QrcodeEncodingType::pdf417);
            EditQrRibbonViewModel viewModel(model);
            viewModel.make417Image(int(c.box.width()), int(c.box.height()));
            ASSERT_TRUE(viewModel.pdf417Image().has_value());
            input.pdf417 = *viewModel.pdf417Image();
            input.pdf417Error = viewModel.contentError();
        }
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
        QString pdf417Error;
    };
    const Case cases[] = {
        {QrcodeEncodingType::qrcode, "", {}},
        {QrcodeEncodingType::aztec, "", {}},
        {QrcodeEncodingType::qrcode, QString(8000, 'x'), {}},
        {QrcodeEncodingType::matriz, QString::fromUtf8("标签"), {}},
        {QrcodeEncodingType::pdf417, "far too long", "too many rows"},
        {QrcodeEncodingType::pdf417, "no picture yet", {}},
    };
    const QSizeF box(160, 160);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.left(20).toStdString());
        const QrRenderer::Input input{c.symbology, c.content, {}, c.pdf417Error};
        QString error;
        const QImage image = qr(input, box, &error);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(QrRenderer::error(input, box), error);
        EXPECT_TRUE(showsErrorMark(image));
        EXPECT_EQ(blackPixels(image), 0);
    }
}
