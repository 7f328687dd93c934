/*
 * Paints arc text on a transparent 400 × 300 image and compares the inked pixels with the box the
 * painter reports. The painter also stores that box in the frame it is given, which may be null
 * when a test needs just the picture. Text that cannot be laid out leaves both the image and the
 * stored box untouched.
 */
#include "pages/edit/widget/board_widget/circular_text/circular_text_painter.h"

#include "pages/edit/widget/board_widget/circular_text/circular_text_layout.h"
#include "arc_text.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Any pixel that is not fully transparent counts, antialiased edges included. The result stays a
// null rectangle when nothing was painted, since uniting with a null one yields the other.
QRect inkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QImage painted(const CircularTextModel& m, const std::shared_ptr<RibbonLocaltionViewModel>& frame)
{
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    CircularTextPainter(m, frame).paint(painter, image.size());
    painter.end();
    return image;
}

} // namespace

TEST(CircularTextPainter, PaintsInsideTheReportedBoxAndStoresIt)
{
    auto frame = std::make_shared<RibbonLocaltionViewModel>(EditRibbonLocationModel{});
    // The frame is shared by all three angles, so each paint has to replace the box left by the
    // one before.
    for (double angle : {180.0, -180.0, 90.0}) {
        SCOPED_TRACE(angle);
        CircularTextModel m = arcText("ARCHED", angle);
        const QImage image = painted(m, frame);
        const QRectF box = CircularTextPainter::getTextRect(image.size(), m);
        EXPECT_EQ(frame->arcTextRect, box);
        const QRect ink = inkBounds(image);
        ASSERT_FALSE(ink.isNull());
        // Two pixels of slack on each side allow for antialiasing and for glyphs that reach
        // slightly beyond their measured size.
        EXPECT_TRUE(box.adjusted(-2, -2, 2, 2).contains(QRectF(ink))) << ink.x() << "," << ink.y() << " " << ink.width()
                                                                       << "x" << ink.height();
    }
}

TEST(CircularTextPainter, DecorationsAreDrawnAsArcs)
{
    CircularTextModel plain = arcText("ARC", 120);
    CircularTextModel underlined = plain;
    underlined.underline = true;
    const QRect a = inkBounds(painted(plain, nullptr));
    const QRect b = inkBounds(painted(underlined, nullptr));
    // The underline runs below the characters' centres, along the whole span.
    EXPECT_GE(b.height(), a.height());
    EXPECT_GE(b.width(), a.width() - 2);
}

// An empty text has no box of its own: the frame a refit gives it keeps the last one.
TEST(CircularTextPainter, NothingToDrawKeepsTheBoundsItHad)
{
    auto frame = std::make_shared<RibbonLocaltionViewModel>(EditRibbonLocationModel{});
    // A box no layout here would produce, so any write to it shows.
    frame->arcTextRect = QRectF(1, 1, 5, 5);
    for (const CircularTextModel& m : {arcText("", 180), arcText("TEXT", NAN)}) {
        const QImage image = painted(m, frame);
        EXPECT_TRUE(inkBounds(image).isNull());
        EXPECT_EQ(frame->arcTextRect, QRectF(1, 1, 5, 5));
    }
}
