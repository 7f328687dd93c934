#include "widget/tab/tab_frame.h"

#include <gtest/gtest.h>

namespace {

TEST(TabFrameTest, TabsAreTheirLongestUntilTheyMustShareTheWidth)
{
    const struct {
        double width;
        int tabs;
        double max;
        double length;
    } cases[] = {{1000, 3, 150, 150}, {1000, 10, 150, 100}, {1000, 0, 150, 150}, {100, 1, 150, 100}, {1000, 4, -5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabs);
        EXPECT_DOUBLE_EQ(tab_frame::tabLength(c.width, c.tabs, c.max), c.length);
    }
}

TEST(TabFrameTest, TapsCountOnlyOnTheTabs)
{
    const struct {
        QPointF point;
        int tabs;
        std::optional<int> index;
    } cases[] = {
        {{0, 0}, 3, 0},        {{149, 20}, 3, 0}, {{150, 20}, 3, 1},           {{449, 39}, 3, 2},
        {{460, 20}, 3, {}},    // beside the last tab
        {{450, 20}, 3, {}},    // the end edge itself names no tab
        {{100, 41}, 3, {}},    // on the body
        {{100, -1}, 3, {}},    {{999, 10}, 10, 9}, {{1000, 10}, 10, {}}, {{0, 10}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y() << " n=" << c.tabs);
        EXPECT_EQ(tab_frame::tabIndexAt(c.point, 1000, c.tabs, 150, 40), c.index);
    }
}

TEST(TabFrameTest, LabelsAreCentredInTheirSlotsAndLimitedToThem)
{
    EXPECT_EQ(tab_frame::labelRect(1, QSizeF(50, 20), 150, 40), QRectF(200, 10, 50, 20));
    EXPECT_EQ(tab_frame::labelRect(0, QSizeF(400, 60), 150, 40), QRectF(0, 0, 150, 40));
}

TEST(TabFrameTest, OutlineJoinsTheSelectedTabAndTheBody)
{
    const QSizeF size(1000, 300);
    // Top radii only: body plus the tab with two rounded upper corners and square feet.
    const TabBorderRadius top{{8, 8}, {8, 8}, {0, 0}, {0, 0}};
    const QPainterPath path = tab_frame::outline(size, 40, 1, 150, top);
    EXPECT_TRUE(path.contains(QPointF(500, 200)));   // body
    EXPECT_TRUE(path.contains(QPointF(225, 20)));    // selected tab
    EXPECT_FALSE(path.contains(QPointF(75, 20)));    // the unselected tab beside it
    EXPECT_FALSE(path.contains(QPointF(151, 1)));    // rounded corner
    EXPECT_TRUE(path.contains(QPointF(151, 39)));    // square foot
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 1000, 300));
}

TEST(TabFrameTest, FeetAreShortenedAtTheEdges)
{
    const TabBorderRadius feet{{0, 0}, {0, 0}, {30, 10}, {30, 10}};
    // Last of 3 tabs in a 460-wide frame (tab 150, ends at 450): the end foot stops at the edge.
    const QPainterPath last = tab_frame::outline(QSizeF(460, 300), 40, 2, 150, feet);
    EXPECT_LE(last.boundingRect().right(), 460);
    EXPECT_TRUE(last.contains(QPointF(455, 39.5)));
    // First tab: the start foot has no width, so nothing reaches left of 0.
    const QPainterPath first = tab_frame::outline(QSizeF(460, 300), 40, 0, 150, feet);
    EXPECT_GE(first.boundingRect().left(), 0);
    EXPECT_TRUE(first.contains(QPointF(1, 20)));
    // A middle tab has both feet curving out onto the strip.
    const QPainterPath middle = tab_frame::outline(QSizeF(460, 300), 40, 1, 150, feet);
    EXPECT_TRUE(middle.contains(QPointF(302, 39.5)));
    EXPECT_TRUE(middle.contains(QPointF(148, 39.5)));
    EXPECT_FALSE(middle.contains(QPointF(100, 20)));
}

} // namespace
