/*
 * Checks how a label's page and its captured picture are fitted to the feed direction. The page
 * cases compare sizes in points, and the picture cases send a marked PNG through turnForPrint and
 * look up where its black corner dot landed. Size and dot together tell apart turns that give the
 * same size.
 */
#include "printer/print_page_format.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TemplateModel label(double w, double h, qint64 rotation)
{
    TemplateModel model;
    model.width = w;
    model.height = h;
    model.rotation = rotation;
    return model;
}

// 400 × 240 with a black dot at the top-left corner, to follow the turns.
QImage marked()
{
    QImage image(400, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    return image;
}

// PNG loses nothing, so the dot is still pure black when it is looked for after the round trip.
QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QPoint blackAt(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 0))
                return {x, y};
    // No expected dot lies at -1, -1, so a picture that lost its dot fails the comparison.
    return {-1, -1};
}

} // namespace

TEST(PrintPageFormatTest, PageFollowsTheFeedDirection)
{
    struct Case {
        qint64 rotation;
        // In points, 72 to the inch: 50 mm × 72 / 25.4 = 141.73 and 30 mm gives 85.04. Rotations 0
        // and 180 swap the two, and 45 keeps them as they are.
        double w, h;
    } cases[] = {{90, 141.73, 85.04}, {270, 141.73, 85.04}, {0, 85.04, 141.73}, {180, 85.04, 141.73}, {45, 141.73, 85.04}};
    for (const Case& c : cases) {
        const PdfPageFormat page = PrintPageFormat::getPdfPageFormat(label(50, 30, c.rotation));
        EXPECT_NEAR(page.width, c.w, 0.01) << c.rotation;
        EXPECT_NEAR(page.height, c.h, 0.01) << c.rotation;
        EXPECT_EQ(page.marginTop + page.marginBottom + page.marginLeft + page.marginRight, 0);
    }
}

TEST(PrintPageFormatTest, CaptureIsTurnedToTheFeedDirection)
{
    struct Case {
        qint64 rotation;
        bool mirror;
        QSize size;
        QPoint dot;  // where the top-left corner of the capture ends up
    } cases[] = {
        {90, false, {400, 240}, {0, 0}},      // unchanged
        {0, false, {240, 400}, {239, 0}},     // a quarter clockwise
        {180, false, {240, 400}, {0, 399}},   // a quarter counter-clockwise
        {270, false, {400, 240}, {399, 239}}, // half a turn
        {90, true, {400, 240}, {399, 0}},     // the horizontal flip
        {0, true, {240, 400}, {239, 399}},    // flipped, then turned
    };
    for (const Case& c : cases) {
        // For rotation 0 with mirror, the flip moves the dot from (0, 0) to (399, 0), and the
        // quarter turn clockwise then takes it to (239, 399). Turning before flipping would end at
        // (0, 0).
        const std::optional<QByteArray> png = PrintPageFormat::turnForPrint(pngOf(marked()), c.rotation, c.mirror);
        ASSERT_TRUE(png) << c.rotation;
        const QImage turned = QImage::fromData(*png, "PNG");
        EXPECT_EQ(turned.size(), c.size) << c.rotation;
        EXPECT_EQ(blackAt(turned), c.dot) << c.rotation << " mirror " << c.mirror;
    }
}

TEST(PrintPageFormatTest, AnUnknownDirectionGivesNoPicture)
{
    // Angles are matched exactly: 360 is not taken as 0, nor -90 as 270.
    for (qint64 rotation : {45, -90, 360, 91})
        EXPECT_FALSE(PrintPageFormat::turnForPrint(pngOf(marked()), rotation, false)) << rotation;
    EXPECT_FALSE(PrintPageFormat::turnForPrint(QByteArray("no picture"), 0, true));
}
