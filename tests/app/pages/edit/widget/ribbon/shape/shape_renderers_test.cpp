#include "board/board_capture.h"

#include <gtest/gtest.h>

namespace {

bool ink(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// Runs of ink along row y: [start, end) pairs.
QList<std::pair<int, int>> runs(const QImage& image, int y)
{
    QList<std::pair<int, int>> found;
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
        const bool on = x < image.width() && ink(image.pixel(x, y));
        if (on && start < 0)
            start = x;
        if (!on && start >= 0) {
            found.append({start, x});
            start = -1;
        }
    }
    return found;
}

QString shapeJson(int shape, bool filled, bool dotted, double rotation = 0)
{
    return QStringLiteral(R"({"x":1,"y":1,"width":20,"height":10,"rotation":%1,"shape":%2,"isFilled":%3,"isDotted":%4,"lineThickness":0.5,"lineGap":1})")
        .arg(rotation)
        .arg(shape)
        .arg(filled ? "true" : "false")
        .arg(dotted ? "true" : "false");
}

} // namespace

TEST(LineBoardElement, ADashScanGivesSeventeenDashesTheLastFrom96To99)
{
    // 100 dots long; dashes and gaps of 3 dots (3 / 203 × 25.4 mm).
    const auto line = BoardCapture::element(
        QStringLiteral(R"({"x":1,"y":1,"width":12.5,"height":2,"rotation":0,"shape":6,"isDotted":true,"lineThickness":0.5,"lineGap":%1})")
            .arg(3 * 25.4 / 203, 0, 'g', 17),
        RibbonType::line);
    const QImage image = BoardCapture::frameOf(line);
    ASSERT_EQ(image.size(), QSize(100, 16));
    const auto found = runs(image, 8);
    ASSERT_EQ(found.size(), 17);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(found.at(i), std::make_pair(6 * i, 6 * i + 3)) << i;
    // Solid, it runs the whole length.
    const auto solid = BoardCapture::element(
        QStringLiteral(R"({"x":1,"y":1,"width":12.5,"height":2,"rotation":0,"shape":6,"isDotted":false,"lineThickness":0.5,"lineGap":1})"),
        RibbonType::line);
    EXPECT_EQ(runs(BoardCapture::frameOf(solid), 8), (QList<std::pair<int, int>>{{0, 100}}));
}

TEST(LineBoardElement, AtNinetyDegreesItRunsDownTheWholeFrame)
{
    // A frame 10 dots wide and 160 high: the unturned line is 160 long.
    const auto line = BoardCapture::element(
        R"({"x":1,"y":1,"width":20,"height":1.25,"rotation":90,"shape":6,"isDotted":false,"lineThickness":0.5,"lineGap":1})",
        RibbonType::line);
    const QImage image = BoardCapture::frameOf(line);
    ASSERT_EQ(image.size(), QSize(10, 160));
    for (int y = 0; y < 160; y += 7)
        EXPECT_TRUE(ink(image.pixel(5, y))) << y;
    EXPECT_FALSE(ink(image.pixel(0, 80)));
}

TEST(LineBoardElement, AnAngleThatIsNoQuarterTurnDrawsItAlongItsFrame)
{
    // Only 90 and 270 exchange a frame's sides: at these angles the frame stays 160 × 10 and the
    // line runs its whole width, as at 45 degrees (it was drawn 10 long across the frame).
    for (const double rotation : {-90.0, -270.0, 89.6, 45.0}) {
        SCOPED_TRACE(rotation);
        const auto line = BoardCapture::element(
            QStringLiteral(R"({"x":1,"y":1,"width":20,"height":1.25,"rotation":%1,"shape":6,"isDotted":false,"lineThickness":0.5,"lineGap":1})")
                .arg(rotation),
            RibbonType::line);
        const QImage image = BoardCapture::frameOf(line);
        ASSERT_EQ(image.size(), QSize(160, 10));
        EXPECT_EQ(runs(image, 5), (QList<std::pair<int, int>>{{0, 160}}));
    }
}

TEST(ShapeBoardElement, EachKindDrawsItsPainter)
{
    struct Case {
        int shape;
        bool filled;
        bool dotted;
        bool centre;  // ink in the middle
        bool corner;  // ink at the corner (2, 2)
        int topMiddle;  // ink on the top edge's middle: 1 yes, 0 no, -1 either (a dash or a gap)
        int topRunsAtLeast;  // ink runs along row 1 (dashes: several)
    };
    const Case cases[] = {
        {5, false, false, false, true, true, 1},  // rectangle outline
        {5, true, false, true, true, true, 1},    // filled rectangle
        {5, false, true, false, true, -1, 5},   // dashed rectangle
        {4, true, false, true, false, true, 1},   // filled rounded rectangle: corner radius 10
        {2, true, false, true, false, true, 1},   // filled ellipse
        {3, false, false, false, false, true, 1}, // ellipse outline
        {1, false, true, false, false, true, 1},  // a triangle: a solid ellipse outline, dashes or not
        {42, false, false, false, false, true, 1}, // an unknown kind: the first kind's drawing, never a throw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        SCOPED_TRACE(c.dotted);
        const QImage image = BoardCapture::frameOf(BoardCapture::element(shapeJson(c.shape, c.filled, c.dotted), RibbonType::shape));
        ASSERT_EQ(image.size(), QSize(160, 80));
        EXPECT_EQ(ink(image.pixel(80, 40)), c.centre);
        EXPECT_EQ(ink(image.pixel(2, 2)), c.corner);
        if (c.topMiddle >= 0)
            EXPECT_EQ(ink(image.pixel(80, 1)), c.topMiddle == 1);
        if (c.topRunsAtLeast > 1)
            EXPECT_GE(runs(image, 1).size(), c.topRunsAtLeast);
        else if (c.shape == 1)
            EXPECT_EQ(runs(image, 1).size(), 1);
    }
}

TEST(ShapeBoardElement, AQuarterTurnExchangesTheBoxAndFortyFiveDegreesDoesNot)
{
    // A 20 × 10 mm filled ellipse turned on its side: its frame is 10 wide and 20 high.
    const auto turned = BoardCapture::element(
        R"({"x":1,"y":1,"width":20,"height":10,"rotation":90,"shape":3,"isFilled":true,"isDotted":false,"lineThickness":0.5,"lineGap":1})",
        RibbonType::shape);
    const QImage upright = BoardCapture::frameOf(turned);
    ASSERT_EQ(upright.size(), QSize(80, 160));
    EXPECT_TRUE(ink(upright.pixel(40, 3)));
    EXPECT_FALSE(ink(upright.pixel(3, 40)));
    const auto tilted = BoardCapture::element(shapeJson(3, true, false, 45), RibbonType::shape);
    const QImage flat = BoardCapture::frameOf(tilted);
    ASSERT_EQ(flat.size(), QSize(160, 80));
    EXPECT_TRUE(ink(flat.pixel(3, 40)));
    EXPECT_FALSE(ink(flat.pixel(40, 3)));
}
