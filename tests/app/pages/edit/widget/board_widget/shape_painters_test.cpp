/*
 * Checks the painters for dashed lines, ovals, rectangles and stretched pictures, mostly through
 * the geometry they would draw and not through pixels. Outlines go from shape() to strokes(),
 * which gives one path per dash or a single path when nothing is to be dashed. Where pixels
 * matter, a painter draws on a transparent picture and a few chosen points are read back.
 */
#include "pages/edit/widget/board_widget/circle_painter.h"
#include "pages/edit/widget/board_widget/dashed_line_painter.h"
#include "pages/edit/widget/board_widget/path_dashes.h"
#include "pages/edit/widget/board_widget/rect_painter.h"
#include "pages/edit/widget/board_widget/stretchable_image_painter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Piece = StretchableImagePainter::Piece;

// The x ranges of the separate dashes of a horizontal line path.
QList<std::pair<double, double>> dashesOf(const QPainterPath& path)
{
    // Relies on a dash being two path elements, a move to its start and a line to its end. An odd
    // element left over is ignored.
    QList<std::pair<double, double>> result;
    for (int i = 0; i + 1 < path.elementCount(); i += 2)
        result.append({path.elementAt(i).x, path.elementAt(i + 1).x});
    return result;
}

QImage render(const QSizeF& size, const std::function<void(QPainter&)>& paint)
{
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before tests compare alpha values or
    // whole pictures.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

TEST(DashedLinePainterTest, DashesRepeatEveryDashPlusGapAndTheLastIsNotShortened)
{
    struct Case {
        double width;
        QList<std::pair<double, double>> dashes;
    };
    // Dashes start at multiples of 3 + 2 = 5 as long as the start is less than the width. At 20
    // the next start equals the width and is left out; at 22 it fits, and that dash runs on to 23.
    const QList<Case> cases{
        {20, {{0, 3}, {5, 8}, {10, 13}, {15, 18}}},          // an exact multiple ends with a gap
        {22, {{0, 3}, {5, 8}, {10, 13}, {15, 18}, {20, 23}}}, // the last dash reaches past the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(dashesOf(DashedLinePainter(c.width, 1, Qt::red, true, 3, 2).path()), c.dashes) << c.width;
}

TEST(DashedLinePainterTest, DashOfNoLengthOrNoPeriodIsDrawnSolid)
{
    const QList<std::pair<double, double>> solid{{0, 20}};
    // A length of 0, less than 0 or NaN, or a period of 0, gives no usable dashes. 1e-9 is
    // positive but would cut a line of 20 into 2e10 pieces. The first pair is spelled out so that
    // the list's element type can be deduced.
    for (auto [dash, gap] : {std::pair{0.0, 2.0}, {-1.0, 3.0}, {2.0, -2.0}, {1e-9, 0.0}, {std::nan(""), 1.0}})
        EXPECT_EQ(dashesOf(DashedLinePainter(20, 1, Qt::black, true, dash, gap).path()), solid) << dash << " " << gap;
    EXPECT_EQ(dashesOf(DashedLinePainter(20, 1, Qt::black, false, 3, 2).path()), solid);
}

TEST(DashedLinePainterTest, LineRunsAlongTheCentreInBlack)
{
    const QImage image = render(QSizeF(20, 10), [](QPainter& p) {
        DashedLinePainter(20, 2, Qt::red, false, 3, 2).paint(p, QSizeF(20, 10));
    });
    // A stroke of 2 centred in a height of 10 covers rows 4 and 5, so row 1 stays clear. The red
    // passed in is not the colour drawn.
    EXPECT_EQ(image.pixelColor(10, 4).rgba(), QColor(Qt::black).rgba());
    EXPECT_EQ(image.pixelColor(10, 1).alpha(), 0);
}

TEST(CirclePainterTest, FilledOvalIgnoresTheDashedFlag)
{
    const QSizeF size(40, 20);
    const auto paint = [&](bool dashed) {
        return render(size, [&](QPainter& p) { CirclePainter(true, 2, dashed, 3).paint(p, size); });
    };
    EXPECT_EQ(paint(true), paint(false));
    // A filled oval has no stroke to keep inside, so it spans the whole frame; the outlined one
    // below is inset by half its stroke.
    EXPECT_EQ(CirclePainter(true, 2, false, 3).shape(size).boundingRect(), QRectF(0, 0, 40, 20));
}

TEST(CirclePainterTest, OutlineStaysInsideAndDashesAndGapsAreBothTheDashLength)
{
    const QSizeF size(40, 40);
    const CirclePainter solid(false, 4, false, 3);
    EXPECT_EQ(solid.shape(size).boundingRect(), QRectF(2, 2, 36, 36));
    EXPECT_EQ(solid.strokes(size).size(), 1);

    const CirclePainter dashed(false, 4, true, 3);
    const double length = PathDashes::outlineLength(dashed.shape(size));
    const QList<QPainterPath> dashes = dashed.strokes(size);
    // Dash and gap are both 3, so a dash starts every 6. The circle is 36 across and about 113.1
    // round; 113.1 / 6 = 18.85 gives 19 dashes.
    EXPECT_EQ(dashes.size(), int(std::ceil(length / 6)));
    EXPECT_NEAR(PathDashes::outlineLength(dashes.first()), 3, 1e-6);
}

TEST(CirclePainterTest, DashOfNoLengthDrawsTheWholeOutline)
{
    EXPECT_EQ(CirclePainter(false, 1, true, 0).strokes(QSizeF(30, 30)).size(), 1);
    EXPECT_EQ(CirclePainter(false, 1, true, -2).strokes(QSizeF(30, 30)).size(), 1);
}

TEST(RectPainterTest, FilledCornersAreFourTimesTheOutlinedOnes)
{
    struct Case {
        double corner;
        bool filled;
        double radius;
    };
    // The filled radius is twice the corner value and the outlined one half of it: 5 gives 10 and
    // 2.5. A corner of 0 stays square in both.
    for (const Case& c : {Case{5, true, 10}, Case{5, false, 2.5}, Case{0, true, 0}, Case{0, false, 0}})
        EXPECT_DOUBLE_EQ(RectPainter(c.filled, 2, c.corner, 3, false).cornerRadius(), c.radius) << c.corner << c.filled;
}

TEST(RectPainterTest, SquareCornersFillTheCornerPixel)
{
    const QSizeF size(40, 30);
    const QImage square = render(size, [&](QPainter& p) { RectPainter(true, 2, 0, 3, false).paint(p, size); });
    EXPECT_EQ(square.pixelColor(0, 0).rgba(), QColor(Qt::black).rgba());
    const QImage round = render(size, [&](QPainter& p) { RectPainter(true, 2, 5, 3, false).paint(p, size); });
    // With a radius of 10 the corner pixel lies wholly outside the arc, so its alpha is 0 with or
    // without antialiasing.
    EXPECT_EQ(round.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(round.pixelColor(20, 15).rgba(), QColor(Qt::black).rgba());
}

TEST(RectPainterTest, OutlineIsInsetByHalfTheStrokeAndDashedFromItsStart)
{
    const QSizeF size(40, 30);
    const RectPainter dashed(false, 2, 0, 4, true);
    EXPECT_EQ(dashed.shape(size).boundingRect(), QRectF(1, 1, 38, 28));
    const QList<QPainterPath> dashes = dashed.strokes(size);
    // Perimeter 2 × (38 + 28) = 132: pieces start at 0, 8, …, 128.
    ASSERT_EQ(dashes.size(), 17);
    EXPECT_EQ(dashes.first().elementAt(0), QPointF(1, 1));
    // The last dash starts at 128 and ends exactly at 132, so it keeps its full length of 4.
    EXPECT_NEAR(PathDashes::outlineLength(dashes.last()), 4, 1e-6);
    // A filled rectangle ignores the dashed flag, and a dash length of 0 leaves the outline whole.
    EXPECT_EQ(RectPainter(true, 2, 0, 4, true).strokes(size).size(), 1);
    EXPECT_EQ(RectPainter(false, 2, 0, 0, true).strokes(size).size(), 1);
}

TEST(StretchableImagePainterTest, CapsKeepTheirWidthForAnyTargetWidth)
{
    const QImage picture(160, 40, QImage::Format_ARGB32);
    // The picture is 40 high and the frame 20, so the scale is 2: the left 70 pixels become 35
    // wide and the right 60 become 30. The middle 30 take up the rest and reach 0.2 under both
    // caps, which leaves no seam.
    for (double w : {100.0, 200.0, 500.0}) {
        const QList<Piece> pieces = StretchableImagePainter(picture, w, 20).pieces();
        ASSERT_EQ(pieces.size(), 3);
        EXPECT_EQ(pieces[0], (Piece{QRectF(0, 0, 70, 40), QRectF(0, 0, 35, 20)}));
        EXPECT_EQ(pieces[1], (Piece{QRectF(70, 0, 30, 40), QRectF(QPointF(34.8, 0), QPointF(w - 30 + 0.2, 20))}));
        EXPECT_EQ(pieces[2], (Piece{QRectF(100, 0, 60, 40), QRectF(w - 30, 0, 30, 20)}));
    }
}

TEST(StretchableImagePainterTest, PictureOfNoHeightDrawsNothingAndNarrowFramesHaveNoMiddle)
{
    EXPECT_TRUE(StretchableImagePainter(QImage(), 100, 20).pieces().isEmpty());
    EXPECT_TRUE(StretchableImagePainter(QImage(160, 0, QImage::Format_ARGB32), 100, 20).pieces().isEmpty());
    // The caps need 35 + 30 = 65, more than the 50 there is. The middle is dropped and the right
    // cap, kept at the frame's end, starts at 50 − 30 = 20, over part of the left one.
    const QList<Piece> narrow = StretchableImagePainter(QImage(160, 40, QImage::Format_ARGB32), 50, 20).pieces();
    ASSERT_EQ(narrow.size(), 2);
    EXPECT_EQ(narrow[1].target, QRectF(20, 0, 30, 20));
}

TEST(StretchableImagePainterTest, StretchedPictureFillsTheFrame)
{
    QImage picture(160, 40, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    const QImage image = render(QSizeF(200, 20), [&](QPainter& p) { StretchableImagePainter(picture, 200, 20).paint(p); });
    // 35 and 170 are where the caps meet the middle; a gap there would show as a pixel that is not
    // full blue.
    for (int x : {1, 35, 100, 170, 198})
        EXPECT_EQ(image.pixelColor(x, 10).rgba(), QColor(Qt::blue).rgba()) << x;
}

} // namespace
