/*
 * Checks the geometry of text on an arc without painting it. Expected values come from measuring a
 * character and repeating the formula: the chord is the first character's width plus letter
 * spacing plus 6, and the radius is half the chord over the sine of half the angle between
 * neighbours. Angles are in degrees with y pointing down, so 270 is the top of the circle. A
 * positive angle gives an arch placed from the top of the area, a negative one a bowl placed from
 * its bottom.
 */
#include "pages/edit/widget/board_widget/circular_text/circular_text_layout.h"

#include "pages/edit/provider/ribbon/text/ribbon_text_layout.h"
#include "arc_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// Measuring at run time ties the expected values to the font actually in use, so they need no
// fixed glyph sizes.
QSizeF sizeOf(const QString& character, const RibbonTextStyle& style)
{
    return RibbonTextLayout(character, style).size();
}

const QSizeF kArea(400, 300);

} // namespace

TEST(CircularTextLayout, OneCharacterStandsUprightOnTheCentreLine)
{
    for (double angle : {90.0, -90.0, 300.0}) {
        SCOPED_TRACE(angle);
        const CircularTextModel m = arcText("A", angle);
        const QSizeF a = sizeOf("A", m.style);
        const double chord = a.width() + 6;
        // A lone character has no neighbour, so the step counts as 90° whatever the angle is: half
        // of it is π / 4, and the radius is positive even for −90.
        EXPECT_NEAR(CircularTextLayout::getRadius(m), chord * 0.5 / std::sin(std::numbers::pi / 4), 1e-9);
        const CircularTextLayout layout(m, kArea);
        ASSERT_EQ(layout.glyphs().size(), 1);
        EXPECT_DOUBLE_EQ(layout.glyphs()[0].angle, 270);
        EXPECT_NEAR(layout.glyphs()[0].centre.x(), 200, 1e-9);
        // The centre sits two thirds of the character height from the edge: the top edge for an
        // arch, the bottom edge for a bowl.
        EXPECT_NEAR(layout.glyphs()[0].centre.y(), angle > 0 ? a.height() / 1.5 : 300 - a.height() / 1.5, 1e-9);
    }
}

TEST(CircularTextLayout, CharacterAnglesFollowTheSpan)
{
    struct Case {
        double angle;
        std::vector<double> thetas;
    };
    // The step is the angle divided by the character count, and the row is centred on 270. For 180
    // and five characters the step is 36 and the first angle 270 − 2 × 36 = 198; for 90 and two it
    // is 45 and 270 − 22.5 = 247.5. A full turn gives 126, 198, 270, 342 and 414, so angles past
    // 360 are not wrapped. A negative angle reverses the order.
    const Case cases[] = {
        {180, {198, 234, 270, 306, 342}},
        {-180, {342, 306, 270, 234, 198}},
        {90, {247.5, 292.5}},
        {360, {198 - 36 - 72 + 36, 198 + 36 - 72 + 36, 270, 270 + 72, 270 + 144}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const QString text(int(c.thetas.size()), 'W');
        const CircularTextLayout layout(arcText(text, c.angle), kArea);
        ASSERT_EQ(layout.glyphs().size(), qsizetype(c.thetas.size()));
        for (size_t i = 0; i < c.thetas.size(); ++i)
            EXPECT_NEAR(layout.glyphs()[qsizetype(i)].angle, c.thetas[i], 1e-9) << i;
    }
}

TEST(CircularTextLayout, RadiusAndPlacementByTheFormula)
{
    const CircularTextModel m = arcText("HELLO", 180);
    const QSizeF h = sizeOf("H", m.style);
    // First and last centres are 180 × 4 / 5 = 144° apart, and four gaps share that, which makes
    // 36° each.
    const double step = 180.0 * 4 / 5 / 4 * kDegree;
    const double r = (h.width() + 6) * 0.5 / std::sin(step / 2);
    EXPECT_NEAR(CircularTextLayout::getRadius(m), r, 1e-9);
    const CircularTextLayout layout(m, kArea);
    // The topmost character centre lies at height / 1.5, and the circle's centre is one radius
    // below it.
    const QPointF centre(200, r + h.height() / 1.5);
    EXPECT_NEAR(layout.circleCentre().y(), centre.y(), 1e-9);
    const QPointF first = layout.glyphs()[0].centre;
    EXPECT_NEAR(first.x(), 200 + r * std::cos(198 * kDegree), 1e-9);
    EXPECT_NEAR(first.y(), centre.y() + r * std::sin(198 * kDegree), 1e-9);

    // A bowl: a negative radius puts the circle above the text, the first character on the left.
    const CircularTextLayout bowl(arcText("HELLO", -180), kArea);
    EXPECT_NEAR(bowl.radius(), -r, 1e-9);
    // The first angle is 342, whose cosine is positive; times the negative radius it lands left of
    // the middle. In the same way sin 270 = −1 puts the middle character below the circle's
    // centre.
    EXPECT_LT(bowl.glyphs()[0].centre.x(), 200);
    EXPECT_GT(bowl.glyphs()[2].centre.y(), bowl.circleCentre().y());
}

TEST(CircularTextLayout, TextRectBoundsTheCharacterCentres)
{
    const CircularTextModel m = arcText("HELLO", 180);
    const QSizeF h = sizeOf("H", m.style);
    const QSizeF o = sizeOf("O", m.style);
    const CircularTextLayout layout(m, kArea);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& g : layout.glyphs()) {
        minX = std::min(minX, g.centre.x());
        maxX = std::max(maxX, g.centre.x());
        minY = std::min(minY, g.centre.y());
        maxY = std::max(maxY, g.centre.y());
    }
    const QRectF rect = layout.textRect();
    // The outer characters count with their full widths, not the halves that reach beyond their
    // centres, so the box is wider than the glyphs need.
    EXPECT_NEAR(rect.width(), maxX - minX + h.width() + o.width(), 1e-9);
    EXPECT_NEAR(rect.height(), maxY - minY + 1.3 * h.height(), 1e-9);
    EXPECT_NEAR(rect.left(), (400 - rect.width()) / 2, 1e-9);
    // The highest centre is at 2/3 of the character height, and half a height above it leaves 2/3
    // − 1/2 = 1/6.
    EXPECT_NEAR(rect.top(), h.height() / 6, 1e-9);
    EXPECT_EQ(CircularTextLayout::getTextRect(kArea, m), rect);

    const QRectF bowl = CircularTextLayout::getTextRect(kArea, arcText("HELLO", -180));
    EXPECT_NEAR(bowl.bottom(), 300 - h.height() / 6, 1e-9);
}

TEST(CircularTextLayout, DecorationArcs)
{
    CircularTextModel m = arcText("HELLO", 180);
    EXPECT_TRUE(CircularTextLayout(m, kArea).decorations().isEmpty());
    m.underline = true;
    m.strikethrough = true;
    const CircularTextLayout arch(m, kArea);
    const auto arcs = arch.decorations();
    ASSERT_EQ(arcs.size(), 2);
    EXPECT_DOUBLE_EQ(arcs[0].startAngle, 180);
    EXPECT_DOUBLE_EQ(arcs[0].sweep, 180);
    // 12.5 is half the font size of 25. Below the text means towards the centre on an arch, so the
    // radius shrinks; on a bowl it means away from the centre, so the radius grows.
    EXPECT_NEAR(arcs[0].radius, arch.radius() - 12.5, 1e-9);
    EXPECT_NEAR(arcs[1].radius, arch.radius(), 1e-9);

    m.angle = -180;
    const CircularTextLayout bowl(m, kArea);
    const auto under = bowl.decorations();
    ASSERT_EQ(under.size(), 2);
    EXPECT_DOUBLE_EQ(under[0].startAngle, -360);  // the 0° direction
    EXPECT_DOUBLE_EQ(under[0].sweep, 180);
    EXPECT_NEAR(under[0].radius, -bowl.radius() + 12.5, 1e-9);
}

TEST(CircularTextLayout, ZeroAngleCountsAsAHundredthOfADegree)
{
    const CircularTextLayout flat(arcText("FLAT", 0), kArea);
    ASSERT_FALSE(flat.isEmpty());
    EXPECT_TRUE(std::isfinite(flat.radius()));
    // A zero angle would divide by sin 0. At 0.01° four characters are 0.0025° apart, and even the
    // fixed 6 of the chord alone gives 3 / sin(0.00125°), about 137,500.
    EXPECT_GT(flat.radius(), 1e5);
    const QRectF rect = flat.textRect();
    EXPECT_TRUE(std::isfinite(rect.width()) && std::isfinite(rect.height()));
    EXPECT_EQ(CircularTextLayout::getRadius(arcText("FLAT", 0)), CircularTextLayout::getRadius(arcText("FLAT", 0.01)));
}

TEST(CircularTextLayout, NothingToLayOut)
{
    // NaN and infinite angles are treated like an empty text: no glyphs, a null box and a radius
    // of 0, so callers get no NaN coordinates.
    for (const CircularTextModel& m : {arcText("", 180), arcText("TEXT", NAN), arcText("TEXT", INFINITY)}) {
        const CircularTextLayout layout(m, kArea);
        EXPECT_TRUE(layout.isEmpty());
        EXPECT_TRUE(layout.textRect().isNull());
        EXPECT_TRUE(layout.decorations().isEmpty());
        EXPECT_EQ(CircularTextLayout::getRadius(m), 0);
    }
    EXPECT_FALSE(CircularTextLayout(arcText("TEXT", 360), kArea).isEmpty());
}

TEST(CircularTextLayout, AnAngleBeyondAFullTurnIsLaidOutAsAFullTurn)
{
    // The cap keeps the sign, so −360.5 becomes −360 and stays a bowl.
    for (const auto& [stored, capped] : {std::pair{361.0, 360.0}, {720.0, 360.0}, {-360.5, -360.0}, {-1000.0, -360.0}}) {
        const CircularTextLayout over(arcText("TEXT", stored), kArea);
        const CircularTextLayout full(arcText("TEXT", capped), kArea);
        ASSERT_FALSE(over.isEmpty()) << stored;
        EXPECT_EQ(over.textRect(), full.textRect()) << stored;
        EXPECT_DOUBLE_EQ(CircularTextLayout::getRadius(arcText("TEXT", stored)), CircularTextLayout::getRadius(arcText("TEXT", capped)));
    }
}

TEST(CircularTextLayout, LetterSpacingWidensTheChord)
{
    CircularTextModel spaced = arcText("AB", 120);
    spaced.style.letterSpacing = 1;
    const QSizeF a = sizeOf("A", spaced.style);
    const double step = 120.0 / 2 * kDegree;
    // A letter spacing of 1 adds about 7.99 to the chord besides the fixed 6. The step is 60°, and
    // 0.5 / sin 30° = 1, so the radius here equals the chord.
    EXPECT_NEAR(CircularTextLayout::getRadius(spaced), (a.width() + 7.9921259842519685 + 6) * 0.5 / std::sin(step / 2), 1e-9);
}

TEST(CircularTextLayout, EmojiStayWhole)
{
    const CircularTextLayout layout(arcText(QString::fromUtf8("A\U0001F600B"), 90), kArea);
    // The string holds four UTF-16 units, as the emoji is a surrogate pair. Going unit by unit
    // would give four glyphs, two of them broken halves.
    ASSERT_EQ(layout.glyphs().size(), 3);
    EXPECT_EQ(layout.glyphs()[1].text, QString::fromUtf8("\U0001F600"));
}
