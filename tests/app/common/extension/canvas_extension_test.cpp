/*
 * Checks how a line is split into dashes and how those dashes reach the picture. dashSegments is
 * fed plain lengths from a table, while drawDashLine paints onto transparent images whose alpha is
 * read back, so a place along the line counts as drawn when its pixel has ink. The last test
 * paints the same lines with and without a clip and compares the shared area.
 */
#include "common/extension/canvas_extension.h"

#include <QImage>
#include <QPainter>

#include <optional>

#include <gtest/gtest.h>

using CanvasExt::DashSegment;

TEST(CanvasExtension, DashSegments)
{
    // Each expected pair is a start and an end measured from the beginning of the line. With
    // length 10, dash 4 and gap 4 the second dash would run from 8 to 12 and is cut at 10; with
    // length 8 it would start at the very end, so it is left out. A negative gap counts as zero.
    const struct {
        double length, dash, gap;
        QList<DashSegment> expected;
    } cases[] = {
        {10, 4, 4, {{0, 4}, {8, 10}}},
        {8, 4, 4, {{0, 4}}},
        {12, 4, 4, {{0, 4}, {8, 12}}},
        {3, 4, 4, {{0, 3}}},
        {0, 4, 4, {}},
        {6, 2, 0, {{0, 2}, {2, 4}, {4, 6}}},
        // Degenerate dashes would never advance along the line.
        {10, 0, 0, {}},
        {10, 2, -5, {{0, 2}, {2, 4}, {4, 6}, {6, 8}, {8, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " " << c.dash << " " << c.gap);
        EXPECT_EQ(CanvasExt::dashSegments(c.length, c.dash, c.gap), c.expected);
    }
}

TEST(CanvasExtension, DrawsDashesAlongTheTurnedLine)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QPen pen(Qt::black);
        pen.setWidth(1);
        pen.setCapStyle(Qt::FlatCap);
        // A vertical line drawn upwards from (5, 15) to (5, 5): dashes at 15..11 and 7..5.
        CanvasExt::drawDashLine(painter, QPointF(5.5, 15), QPointF(5.5, 5), pen, 4, 4);
    }
    // A pen of width 1 centred on x = 5.5 covers exactly column 5. Row 9 falls in the gap between
    // 11 and 7; rows 3 and 17 lie beyond the two ends.
    auto inked = [&](int y) { return qAlpha(image.pixel(5, y)) > 0; };
    EXPECT_TRUE(inked(13));
    EXPECT_FALSE(inked(9));
    EXPECT_TRUE(inked(6));
    EXPECT_FALSE(inked(3));
    EXPECT_FALSE(inked(17));
}

TEST(CanvasExtension, AClippedLineKeepsItsDashesWhereTheClipShowsThem)
{
    // The dashes outside the clip are left out; those inside keep their places along the line.
    const auto draw = [](const std::optional<QRect>& clip) {
        QImage image(200, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (clip)
            painter.setClipRect(*clip);
        QPen pen(Qt::black, 1.5, Qt::SolidLine, Qt::FlatCap);
        CanvasExt::drawDashLine(painter, QPointF(2, 10.3), QPointF(198, 10.3), pen, 5, 5);
        CanvasExt::drawDashLine(painter, QPointF(150.4, 0), QPointF(150.4, 20), pen, 3, 3);
        return image;
    };
    const QImage whole = draw(std::nullopt);
    // The clip begins at 97, where the dash from 92 to 97 ends, so the next one starts at 102.
    // Dashes counted from the clip edge instead would put ink at 97 and differ from the whole
    // picture.
    const QRect shown(97, 0, 60, 20);
    const QImage clipped = draw(shown);
    EXPECT_EQ(clipped.copy(shown), whole.copy(shown));
    EXPECT_EQ(qAlpha(clipped.pixel(10, 10)), 0);
    EXPECT_GT(qAlpha(whole.pixel(4, 10)), 0);
}
