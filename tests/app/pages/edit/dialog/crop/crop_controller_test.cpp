#include "pages/edit/dialog/crop/crop_controller.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

CropController over(const QSize& picture)
{
    CropController c;
    c.setImageSize(picture);
    return c;
}

// Four coloured quarters, so that a turn or a wrong cut shows in the pixels.
QImage quarters(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter p(&image);
    const int w = size.width() / 2, h = size.height() / 2;
    p.fillRect(0, 0, w, h, Qt::red);
    p.fillRect(w, 0, size.width() - w, h, Qt::green);
    p.fillRect(0, h, w, size.height() - h, Qt::blue);
    p.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
    return image;
}

} // namespace

TEST(CropController, StartsAtTheTenthsInsideTheSideLimits)
{
    struct Case {
        QSize picture;
        QRect cut;
    };
    const Case cases[] = {
        {{1000, 500}, {100, 50, 800, 400}},
        // No side above 2000 source pixels, centred where the start rectangle was.
        {{4000, 3000}, {1000, 500, 2000, 2000}},
        // No side below 50, unless the picture itself is smaller.
        {{100, 60}, {10, 5, 80, 50}},
        {{40, 30}, {0, 0, 40, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.width());
        EXPECT_EQ(over(c.picture).cropPixels(), c.cut);
    }
}

TEST(CropController, EachProportionHoldsTheCutThroughDragsAndTurns)
{
    for (const double ratio : {1.0, 2.0, 0.5, 4.0 / 3.0, 16.0 / 9.0, 1.5}) {
        SCOPED_TRACE(ratio);
        CropController c = over({1200, 900});
        c.setAspectRatio(ratio);
        c.resetRect();
        auto check = [&c, ratio] {
            const QRect cut = c.cropPixels();
            EXPECT_NEAR(double(cut.width()) / cut.height(), ratio, 0.02);
            EXPECT_TRUE(QRect(QPoint(), c.shownSize()).contains(cut));
        };
        check();
        c.dragCorner(CropController::Corner::bottomRight, {1500, 1500});
        check();
        c.dragCorner(CropController::Corner::topLeft, {600, 500});
        check();
        c.rotateRight();
        check();
        c.moveBy({-5000, 5000});
        check();
    }
}

TEST(CropController, FreeCornerDragStopsAtTheSideLimitsAndThePicture)
{
    CropController c = over({1000, 500});
    c.dragCorner(CropController::Corner::bottomRight, {105, 52});
    // The top-left corner stays; the sides do not go below 50.
    EXPECT_EQ(c.cropPixels(), QRect(100, 50, 50, 50));
    c.dragCorner(CropController::Corner::bottomRight, {5000, 5000});
    EXPECT_EQ(c.cropPixels(), QRect(100, 50, 900, 450));
}

TEST(CropController, TurningTwiceAndResettingComesBackUpright)
{
    CropController c = over({1000, 500});
    c.dragCorner(CropController::Corner::topLeft, {300, 200});
    c.rotateRight();
    c.rotateRight();
    EXPECT_EQ(c.quarterTurns(), 2);
    c.resetRotation();
    c.resetRect();
    EXPECT_EQ(c.quarterTurns(), 0);
    EXPECT_EQ(c.rect(), CropController::startRect());
    c.rotateLeft();
    EXPECT_EQ(c.quarterTurns(), 3);
    EXPECT_EQ(c.shownSize(), QSize(500, 1000));
}

TEST(CropController, TheCutIsTakenFromThePictureAsTurned)
{
    const QImage source = quarters({1000, 500});
    CropController c = over(source.size());
    c.setRect(QRectF(0.2, 0.2, 0.6, 0.6));
    QImage cut = c.crop(source);
    ASSERT_EQ(cut.size(), QSize(600, 300));
    EXPECT_EQ(cut.convertToFormat(QImage::Format_ARGB32), source.copy(200, 100, 600, 300));

    // One turn clockwise: the cut follows the turn and the delivered picture is upright on screen.
    c.rotateRight();
    cut = c.crop(source);
    ASSERT_EQ(cut.size(), QSize(300, 600));
    EXPECT_EQ(cut.convertToFormat(QImage::Format_ARGB32),
              source.copy(200, 100, 600, 300).transformed(QTransform().rotate(90)).convertToFormat(QImage::Format_ARGB32));
    // Top-left of the turned picture is the source's bottom-left quarter.
    EXPECT_EQ(cut.pixelColor(0, 0), QColor(Qt::blue));
    // A picture of another size than the controller's is not cut.
    EXPECT_TRUE(c.crop(quarters({10, 10})).isNull());
}
