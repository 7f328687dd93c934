/*
 * Checks which ticks a ruler lists for a label, how they are painted, and when the ruler widget
 * renews its picture. A model is derived from the label's length in millimetres, its length in
 * dots and the zoom; ticks() turns it into positions, which the painter centres on the ruler.
 * Painted results are probed at single pixels worked out from the margins, so a change to the
 * ruler's layout moves those coordinates as well.
 */
#include "pages/edit/widget/board_widget/ruler_custom_painter.h"
#include "pages/edit/widget/board_widget/ruler_widget.h"

#include "common/color/app_colors.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Kind = RulerTick::Kind;

// Lengths are paired at 8 dots a millimetre in most tests, as in 50 mm and 400 dots, so at zoom 1
// the tick of millimetre n lies at 8n.
RluerModel rulerOf(double mm, double dots, double zoom, bool down = true)
{
    return rulerForLabel(editorRulerModel(), mm, dots, zoom, down);
}

QImage paintRuler(const RluerModel& model, int width)
{
    QImage image(width, int(model.rulerHeight), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    RulerCustomPainter(model).paint(painter, QSizeF(width, model.rulerHeight));
    return image;
}

// A thin antialiased tick covers the pixels either side of its x.
bool darkAt(const QImage& image, int x, int y)
{
    for (int dx : {-1, 0}) {
        const QColor c = image.pixelColor(x + dx, y);
        if (c.alpha() > 100 && c.red() < 100)
            return true;
    }
    return false;
}

TEST(RulerCustomPainterTest, FiftyMillimetresAtZoomOneTickEveryMillimetreAndNumberEveryTen)
{
    const RluerModel model = rulerOf(50, 400, 1);
    // 400 / 50 = 8 a millimetre, which is 5 × 1.6 with the ruler's 5 divisions.
    EXPECT_DOUBLE_EQ(model.unitRatio, 1.6);
    EXPECT_DOUBLE_EQ(model.maxValue, 50);
    EXPECT_DOUBLE_EQ(model.scaleLength(), 400);
    const QList<RulerTick> ticks = RulerCustomPainter::ticks(model);
    // Both ends carry a tick, so 50 millimetres give 51.
    ASSERT_EQ(ticks.size(), 51);
    for (const RulerTick& tick : ticks) {
        EXPECT_DOUBLE_EQ(tick.x, tick.millimetre * 8.0);
        const Kind expected = tick.millimetre % 10 == 0 ? Kind::Long : tick.millimetre % 5 == 0 ? Kind::Middle : Kind::Short;
        EXPECT_EQ(tick.kind, expected) << tick.millimetre;
    }
    EXPECT_EQ(ticks.last().millimetre, 50);
    // On a ruler 440 long the scale of 400 starts 20 in.
    EXPECT_DOUBLE_EQ(RulerCustomPainter::scaleOffset(model, 440), 20);
}

TEST(RulerCustomPainterTest, ScaleEndsAtTheLastWholeMillimetre)
{
    const QList<RulerTick> ticks = RulerCustomPainter::ticks(rulerOf(37.5, 300, 1));
    ASSERT_FALSE(ticks.isEmpty());
    EXPECT_EQ(ticks.last().millimetre, 37);
    EXPECT_EQ(ticks.last().kind, Kind::Short);
}

TEST(RulerCustomPainterTest, LabelOfNoLengthHasNoTicksAndPaintsWithoutDividingByZero)
{
    // A zero, negative or NaN length is brought to a scale of 0, which spares the later steps a
    // division by it.
    for (double mm : {0.0, -3.0, std::nan("")}) {
        const RluerModel model = rulerOf(mm, 0, 1);
        EXPECT_DOUBLE_EQ(model.maxValue, 0);
        EXPECT_DOUBLE_EQ(model.unitRatio, 0);
        EXPECT_TRUE(RulerCustomPainter::ticks(model).isEmpty());
        const QImage image = paintRuler(model, 40);
        EXPECT_FALSE(image.isNull());
    }
}

TEST(RulerCustomPainterTest, OnlyTheAskedSpanIsListed)
{
    const RluerModel model = rulerOf(1000, 8000, 1);
    const QList<RulerTick> ticks = RulerCustomPainter::ticks(model, 800, 1600);
    // At 8 a millimetre the span 800 to 1600 covers millimetres 100 to 200, both ends included.
    ASSERT_EQ(ticks.size(), 101);
    EXPECT_EQ(ticks.first().millimetre, 100);
    EXPECT_EQ(ticks.last().millimetre, 200);
}

TEST(RulerCustomPainterTest, TheLongestLabelSeenWholeMarksFewerMillimetresNotABlackBand)
{
    // 1000 mm fitted into 800 pixels: 0.8 pixels a millimetre, too close for a tick each.
    const RluerModel model = rulerOf(1000, 8000, 0.1);
    const QList<RulerTick> ticks = RulerCustomPainter::ticks(model);
    ASSERT_GE(ticks.size(), 2);
    for (qsizetype i = 1; i < ticks.size(); ++i)
        EXPECT_GE(ticks[i].x - ticks[i - 1].x, 2 * model.thickStroke);
    EXPECT_EQ(ticks.first().millimetre, 0);
    EXPECT_EQ(ticks.last().millimetre, 1000);
    // Every 5 mm, longer every 10, numbered every 50.
    EXPECT_EQ(ticks[1].millimetre, 5);
    // Index 2 is millimetre 10. With ticks thinned to every fifth millimetre the lengths shift
    // too: 10 is Middle here, though it is Long on a ruler that marks each millimetre.
    EXPECT_EQ(ticks[2].kind, Kind::Middle);
    for (const RulerTick& tick : ticks)
        EXPECT_EQ(tick.kind == Kind::Long, tick.millimetre % 50 == 0) << tick.millimetre;

    // On screen: a row through the short ticks alternates between ink and gaps.
    RulerWidget ruler(false);
    // The scale is 800 long and centred in 840, so it runs from x 20 to 820, the columns scanned
    // below.
    ruler.resize(840, int(model.rulerHeight));
    ruler.setModel(model, 840);
    const QImage image = ruler.grab().toImage();
    // Saves the picture for viewing when the variable is set; the checks do not depend on it.
    if (const QByteArray dir = qgetenv("QV_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/ruler-1000mm.png"));
    const int y = int(5 + 3 + 5);  // top margin + 3, halfway down a short tick
    int inked = 0;
    int runs = 0;
    bool inRun = false;
    for (int x = 20; x < 820; ++x) {
        const QColor c = image.pixelColor(x, y);
        const bool ink = c.alpha() > 100 && c.red() < 128;
        inked += ink ? 1 : 0;
        // Counts a run where ink follows a gap, so a solid band would count as one run however
        // wide it is.
        runs += ink && !inRun ? 1 : 0;
        inRun = ink;
    }
    EXPECT_LT(inked, 800 * 6 / 10);
    // With 201 ticks this asks for at least 180 separate strokes, while the limit above keeps
    // inked columns under 480 of 800.
    EXPECT_GE(runs, int(ticks.size()) * 9 / 10);
}

TEST(RulerCustomPainterTest, TicksHangFromTheTopWhenNumbersAreBelowAndStartLowerWhenAbove)
{
    const int width = 440;
    const double top = 5 + 3;  // top margin + 3, uiRatio 1 in tests
    const int x = 20 + 8 * 3;  // millimetre 3, a short tick
    const QImage down = paintRuler(rulerOf(50, 400, 1, true), width);
    EXPECT_TRUE(darkAt(down, x, int(top + 5)));
    // A short tick has ended by 12 below its top, so this row is free of it.
    EXPECT_FALSE(darkAt(down, x, int(top + 12)));
    const QImage up = paintRuler(rulerOf(50, 400, 1, false), width);
    EXPECT_FALSE(darkAt(up, x, int(top + 5)));
    // 15 lower for the numbers, 4 more for a short tick.
    EXPECT_TRUE(darkAt(up, x, int(top + 15 + 4 + 5)));
    // The base line lies below the ticks: 2 × long tick + gap − 2.
    EXPECT_TRUE(darkAt(up, x + 4, int(top + 30)));
}

TEST(RulerCustomPainterTest, SelectionExtentIsFilledAndOnlyItRepaintsTheRuler)
{
    const RluerModel plain = rulerOf(50, 400, 1);
    RluerModel marked = plain.copyWith({.ribbonPositionRect = QRectF(80, 0, 120, 40)});
    // The band runs from 20 + 80 = 100 to 20 + 200 = 220 on the image. The first probe at 104 is
    // midway between the ticks of millimetres 10 and 11.
    const QImage image = paintRuler(marked, 440);
    // Between two ticks inside the band (20 + 80 … 20 + 200), at the band's height.
    const QColor inside = image.pixelColor(20 + 84, 8 + 12);
    const QColor mark = QColor::fromRgba(kMidThemeColor);
    EXPECT_NEAR(inside.alpha(), mark.alpha(), 1);
    // Premultiplied pixels round each colour channel by the alpha, so reading a translucent colour
    // back can be off by a few steps.
    EXPECT_NEAR(inside.blue(), mark.blue(), 6);
    // Scale position 224 is past the band's end at 200, and the row lies below the short ticks, so
    // nothing is painted there.
    EXPECT_EQ(image.pixelColor(20 + 220 + 4, 8 + 12).alpha(), 0);

    EXPECT_TRUE(RulerCustomPainter(marked).shouldRepaint(RulerCustomPainter(plain)));
    const RluerModel zoomed = plain.copyWith({.unitRatio = 2.4});
    // Going from a unit ratio of 1.6 to 2.4 leaves shouldRepaint() false, so code that changes the
    // zoom cannot count on it for a repaint.
    EXPECT_FALSE(RulerCustomPainter(zoomed).shouldRepaint(RulerCustomPainter(plain)));
}

TEST(RulerCustomPainterTest, CopyKeepsTheFixedColoursAndCounts)
{
    RluerModel model = editorRulerModel();
    model.tickColor = Qt::red;
    model.divisions = 9;
    // copyWith() carries over values such as the ruler height but sets tick colour and divisions
    // to their defaults, so the red and the 9 assigned above do not survive a copy.
    const RluerModel copy = model.copyWith({.maxValue = 30});
    EXPECT_EQ(copy.tickColor, QColor(Qt::black));
    EXPECT_DOUBLE_EQ(copy.divisions, 5);
    EXPECT_DOUBLE_EQ(copy.maxValue, 30);
    EXPECT_DOUBLE_EQ(copy.rulerHeight, model.rulerHeight);
}

} // namespace

TEST(RulerWidgetTest, KeepsItsPictureUntilTheSelectionExtentOrLengthChanges)
{
    // The ruler repaints over the board at every drag step from its kept picture; a new extent
    // or length shows at once, a repaint with neither shows the same picture.
    RulerWidget ruler(false);
    ruler.resize(400, 60);
    RluerModel model = rulerOf(50, 8, 1);
    ruler.setModel(model, 400);
    const QImage plain = ruler.grab().toImage();
    EXPECT_EQ(ruler.grab().toImage(), plain);

    model.ribbonPositionRect = QRectF(40, 0, 80, 10);
    ruler.setModel(model, 400);
    const QImage marked = ruler.grab().toImage();
    EXPECT_NE(marked, plain);
    // A new widget has no kept picture, so equality shows that the first one rebuilt its picture
    // completely and kept no trace of the old extent.
    RulerWidget fresh(false);
    fresh.resize(400, 60);
    fresh.setModel(model, 400);
    EXPECT_EQ(marked, fresh.grab().toImage());

    // The model is unchanged and just the length drops to 200, which must be enough to renew the
    // picture.
    ruler.setModel(model, 200);
    EXPECT_NE(ruler.grab().toImage(), marked);
    // Taking the extent away counts as a change as well: with the length back at 400 the first
    // picture has to return exactly.
    model.ribbonPositionRect.reset();
    ruler.setModel(model, 400);
    EXPECT_EQ(ruler.grab().toImage(), plain);
}
