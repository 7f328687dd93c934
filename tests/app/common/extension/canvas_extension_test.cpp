#include "common/extension/canvas_extension.h"

#include <QImage>

#include <gtest/gtest.h>

using CanvasExt::DashSegment;

TEST(CanvasExtension, DashSegments)
{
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
    auto inked = [&](int y) { return qAlpha(image.pixel(5, y)) > 0; };
    EXPECT_TRUE(inked(13));
    EXPECT_FALSE(inked(9));
    EXPECT_TRUE(inked(6));
    EXPECT_FALSE(inked(3));
    EXPECT_FALSE(inked(17));
}
