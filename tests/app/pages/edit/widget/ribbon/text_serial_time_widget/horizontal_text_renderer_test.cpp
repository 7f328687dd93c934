/*
 * Paints a line of text into an off-screen image and judges the result by its pixels, with no
 * board or widget involved. Each test draws through drawn() and then looks for the columns that
 * hold ink or for the colour of a background pixel.
 */
#include "pages/edit/widget/ribbon/text_serial_time_widget/horizontal_text_renderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QSizeF kBox(400, 60);

RibbonTextStyle style(bool antiWhite)
{
    RibbonTextStyleTool::Fields fields;
    fields.antiWhite = antiWhite;
    fields.fontSize = 4;
    return RibbonTextStyleTool::make(fields);
}

QImage drawn(const QString& text, int alignment, bool antiWhite)
{
    QImage image(kBox.toSize(), QImage::Format_ARGB32);
    // Transparent pixels have alpha 0, so inkColumns() can tell untouched ground from black text.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    HorizontalTextRenderer::paint(painter, text, style(antiWhite), alignment, antiWhite, kBox);
    // The painter has to finish before the image it draws on is returned.
    painter.end();
    return image;
}

// The first and last columns holding a glyph pixel of `ink`.
std::pair<int, int> inkColumns(const QImage& image, QColor ink)
{
    // Both stay -1 when no pixel matches, which the tests read as "no glyph drawn".
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // The margin of 60 accepts softened glyph edges but keeps black and white apart.
            if (c.alpha() > 128 && std::abs(c.lightness() - ink.lightness()) < 60) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    return {first, last};
}

} // namespace

TEST(HorizontalTextRenderer, AlignmentPlacesTheLine)
{
    struct Case {
        int alignment;
        int minFirst;
        int maxFirst;
        int minLast;
    };
    // 3 and above are drawn left.
    const Case cases[] = {{0, 0, 8, 0}, {1, 120, 200, 200}, {2, 250, 399, 385}, {3, 0, 8, 0}, {9, 0, 8, 0}};
    // For the centred case the ink must start in columns 120 to 200 and end at 200 or later, so it
    // spans the middle of the 400-pixel box.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        const auto [first, last] = inkColumns(drawn("Label", c.alignment, false), Qt::black);
        EXPECT_GE(first, c.minFirst);
        EXPECT_LE(first, c.maxFirst);
        EXPECT_GE(last, c.minLast);
    }
}

TEST(HorizontalTextRenderer, AntiWhiteTextIsWhiteOnABlackBox)
{
    const QImage image = drawn("Label", 0, true);
    // The far corner lies away from left-aligned text, so it shows that the ground fills the whole
    // box.
    EXPECT_EQ(image.pixelColor(kBox.width() - 1, kBox.height() - 1), QColor(Qt::black));
    EXPECT_GE(inkColumns(image, Qt::white).first, 0);
}

TEST(HorizontalTextRenderer, AnEmptyTextDrawsOnlyTheBackground)
{
    EXPECT_EQ(inkColumns(drawn("", 0, false), Qt::black).first, -1);
    const QImage antiWhite = drawn("", 0, true);
    EXPECT_EQ(inkColumns(antiWhite, Qt::white).first, -1);
    EXPECT_EQ(antiWhite.pixelColor(0, 0), QColor(Qt::black));
}
