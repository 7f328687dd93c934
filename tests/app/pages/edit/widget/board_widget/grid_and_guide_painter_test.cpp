/*
 * Checks the dots of the label grid and the dashed guide lines. The grid is tested mostly through
 * the positions dots() returns for an area and a visible part of it, the guides through pen values
 * and painted pixels. In both, an empty input must leave a transparent image transparent.
 */
#include "pages/edit/widget/board_widget/draw_potint_painter.h"
#include "pages/edit/widget/board_widget/line_draw_painter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

int countOpaque(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y).alpha() > 0;
    return n;
}

TEST(DrawPotintPainterTest, DotsFallEveryEightUnitsFromTheOffsetInsideTheArea)
{
    const DrawPotintPainter painter(PotintModel{4, 8, 1});
    const QList<QPointF> dots = painter.dots(QSizeF(80, 40), QRectF(0, 0, 80, 40));
    // From 4 in steps of 8 there are 10 columns up to x 76 and 5 rows up to y 36, which makes 50.
    ASSERT_EQ(dots.size(), 50);
    EXPECT_EQ(dots.first(), QPointF(4, 4));
    EXPECT_EQ(dots.last(), QPointF(76, 36));
    for (const QPointF& dot : dots) {
        EXPECT_EQ(int(dot.x() - 4) % 8, 0);
        EXPECT_EQ(int(dot.y() - 4) % 8, 0);
    }
}

TEST(DrawPotintPainterTest, LabelGridPutsTheFirstDotOnTheLabelCorner)
{
    // The board places the grid 5 up and left of a 400 × 240 label, 10 larger.
    const DrawPotintPainter painter(PotintModel{});
    const QList<QPointF> dots = painter.dots(QSizeF(410, 250), QRectF(0, 0, 410, 250));
    EXPECT_EQ(dots.first(), QPointF(5, 5));
    EXPECT_EQ(dots.last(), QPointF(405, 245));
    // The far corner dot is included: (405 − 5) / 8 + 1 = 51 columns and (245 − 5) / 8 + 1 = 31
    // rows.
    EXPECT_EQ(dots.size(), 51 * 31);
}

TEST(DrawPotintPainterTest, OnlyTheVisibleDotsOfALargeLabelAreMade)
{
    // 300 × 1000 mm: about 300,000 dots in all; a 400 × 240 window shows 50 × 30 of them.
    const DrawPotintPainter painter(PotintModel{});
    const QSizeF area(2400 + 10, 8000 + 10);
    // 301 columns × 1001 rows make 301,301 dots.
    EXPECT_GT(painter.dots(area, QRectF(QPointF(0, 0), area)).size(), 300'000);
    const QList<QPointF> visible = painter.dots(area, QRectF(1000, 3000, 400, 240));
    // Dots keep the grid of the whole area instead of starting at the window's corner: x runs from
    // 1005 to 1397 and y from 3005 to 3237.
    EXPECT_EQ(visible.size(), 50 * 30);
    for (const QPointF& dot : visible)
        EXPECT_TRUE(QRectF(1000, 3000, 400, 240).contains(dot));
}

TEST(DrawPotintPainterTest, AreaOfNoSizeHasNoDots)
{
    const DrawPotintPainter painter(PotintModel{});
    EXPECT_TRUE(painter.dots(QSizeF(0, 0), QRectF(0, 0, 0, 0)).isEmpty());
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    painter.paint(p, QSizeF(0, 0));
    p.end();
    EXPECT_EQ(countOpaque(image), 0);
}

TEST(LineDrawPainterTest, PenAndDashesAreDividedByTheZoom)
{
    const LineDrawPainter painter({}, 1.0 / 2);
    // The second argument is the inverse of the zoom and scales both values: 1.5 × 1/2 = 0.75 and
    // 5 × 1/2 = 2.5. Once the board is magnified by 2, the line looks as thick as before.
    EXPECT_DOUBLE_EQ(painter.pen().widthF(), 0.75);
    EXPECT_DOUBLE_EQ(painter.dashLength(), 2.5);
    EXPECT_EQ(painter.pen().color().rgba(), QColor::fromRgba(0xC9CE003E).rgba());
}

TEST(LineDrawPainterTest, EachPresentSegmentIsDrawnAndAnEmptyRecordDrawsNothing)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&image);
        LineDrawPainter({GuideSegments{}}, 1).paint(p, QSizeF(100, 100));
    }
    EXPECT_EQ(countOpaque(image), 0);
    {
        QPainter p(&image);
        // y 50.5 is the middle of pixel row 50, so the thin line is centred on that row. Columns 2
        // and 12 fall into the dashes 0 to 5 and 10 to 15, column 7 into the gap between them.
        LineDrawPainter({GuideSegments{std::nullopt, QLineF(0, 50.5, 100, 50.5)}}, 1).paint(p, QSizeF(100, 100));
    }
    // Dashes of 5 and gaps of 5 along row 50 only.
    EXPECT_GT(image.pixelColor(2, 50).alpha(), 0);
    EXPECT_EQ(image.pixelColor(7, 50).alpha(), 0);
    EXPECT_GT(image.pixelColor(12, 50).alpha(), 0);
    for (int y : {10, 40, 60, 90})
        for (int x = 0; x < 100; ++x)
            EXPECT_EQ(image.pixelColor(x, y).alpha(), 0);
}

} // namespace
