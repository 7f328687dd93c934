#include "pages/edit/widget/board_widget/adaptive_scrollbar.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Bar {
    Bar(ScrollbarPosition position, bool mirrored, ScrollControllerModel model, QMarginsF spacing = {})
    {
        parent.resize(400, 300);
        bar = new AdaptiveScrollbar(model, [this](double v) { reported.append(v); }, 15,
                                    {position, mirrored, spacing}, &parent);
        bar->placeOver(parent.rect());
        parent.show();
    }
    QWidget parent;
    AdaptiveScrollbar* bar = nullptr;
    QList<double> reported;
};

TEST(AdaptiveScrollbarTest, MirroredBarsShowOffsetZeroAtTheBottomAndAtTheRight)
{
    Bar vertical(ScrollbarPosition::right, true, {0, 600});
    EXPECT_EQ(vertical.bar->geometry(), QRect(385, 0, 15, 300));
    EXPECT_EQ(vertical.bar->quarterTurns(), 2);
    EXPECT_NEAR(vertical.bar->sliderRect().bottom(), 300 - 2, 1e-9);

    Bar horizontal(ScrollbarPosition::bottom, true, {0, 600});
    EXPECT_EQ(horizontal.bar->geometry(), QRect(0, 285, 400, 15));
    EXPECT_EQ(horizontal.bar->quarterTurns(), 1);
    EXPECT_NEAR(horizontal.bar->sliderRect().right(), 400 - 2, 1e-9);

    Bar plain(ScrollbarPosition::bottom, false, {0, 600});
    EXPECT_NEAR(plain.bar->sliderRect().left(), 2, 1e-9);
}

TEST(AdaptiveScrollbarTest, SpacingAtTheTrackStartKeepsTheCornerFree)
{
    Bar horizontal(ScrollbarPosition::bottom, true, {0, 600}, QMarginsF(0, 15, 0, 0));
    EXPECT_DOUBLE_EQ(horizontal.bar->slider().trackLength(), 385);
    EXPECT_NEAR(horizontal.bar->sliderRect().right(), 385 - 2, 1e-9);
}

TEST(AdaptiveScrollbarTest, NothingToScrollShowsNoBar)
{
    Bar bar(ScrollbarPosition::right, true, {0, 0});
    EXPECT_FALSE(bar.bar->isVisible());
    bar.bar->setModel({0, 100});
    EXPECT_TRUE(bar.bar->isVisible());
}

TEST(AdaptiveScrollbarTest, DraggingTheSliderReportsOffsetsAlongTheTurnedTrack)
{
    Bar bar(ScrollbarPosition::right, true, {0, 600});
    const QPoint grip = bar.bar->sliderRect().center().toPoint();
    QTest::mousePress(bar.bar, Qt::LeftButton, {}, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip - QPoint(0, 60)), bar.bar->mapToGlobal(QPointF(grip - QPoint(0, 60))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(bar.bar, &move);
    QTest::mouseRelease(bar.bar, Qt::LeftButton, {}, grip - QPoint(0, 60));
    ASSERT_EQ(bar.reported.size(), 1);
    // Moving up 60 on a bar that grows from the bottom: 60 of the slider range (300 − 96 − 4).
    const double range = bar.bar->slider().sliderMaxScroll();
    EXPECT_NEAR(bar.reported[0], 60 * 600 / range, 1e-6);
}

} // namespace
