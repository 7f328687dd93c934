/*
 * Presses and drags a scrollbar with synthetic mouse events and checks both the drawn slider and
 * the offsets passed to its callback. The helper lays the bar over a 400 × 300 parent and collects
 * every reported offset. By default the model stays put, so a test sees the raw report; with
 * follow set, each offset is fed back and the slider moves. Tests that depend on timed steps
 * create the fake clock before the bar and advance it by hand.
 */
#include "pages/edit/widget/board_widget/adaptive_scrollbar.h"

#include "support/fake_clock.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Bar {
    Bar(ScrollbarPosition position, bool mirrored, ScrollControllerModel model, QMarginsF spacing = {})
    {
        parent.resize(400, 300);
        const auto onDrag = [this, model](double v) {
            reported.append(v);
            // The caller follows every offset, as the editor does.
            if (follow)
                bar->setModel({v, model.maxScroll});
        };
        bar = new AdaptiveScrollbar(model, onDrag, 15, {position, mirrored, spacing}, &parent);
        // A thickness of 15 puts a right-hand bar at x 385 to 400 and a bottom bar at y 285 to
        // 300.
        bar->placeOver(parent.rect());
        parent.show();
    }
    QWidget parent;
    AdaptiveScrollbar* bar = nullptr;
    QList<double> reported;
    bool follow = false;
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
    // The margins are left, top, right, bottom, so 15 is given as the top. The quarter turn brings
    // the top of the track to the right end, which leaves 400 − 15 = 385 of track.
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
    // Built by hand so that the move carries the left button as held, which marks it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip - QPoint(0, 60)), bar.bar->mapToGlobal(QPointF(grip - QPoint(0, 60))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(bar.bar, &move);
    QTest::mouseRelease(bar.bar, Qt::LeftButton, {}, grip - QPoint(0, 60));
    ASSERT_EQ(bar.reported.size(), 1);
    // Moving up 60 on a bar that grows from the bottom: 60 of the slider range (300 − 96 − 4).
    const double range = bar.bar->slider().sliderMaxScroll();
    // With a range of 200 the expected offset is 60 × 600 / 200 = 180. The tolerance is tight
    // because the offset comes from the pointer's travel, not from where on the slider it was
    // gripped.
    EXPECT_NEAR(bar.reported[0], 60 * 600 / range, 1e-6);
}

// Wherever the pointer lands on the slider as it is drawn, the press does not scroll.
TEST(AdaptiveScrollbarTest, APressAnywhereOnTheDrawnSliderDoesNotScroll)
{
    FakeClock clock;
    Bar bar(ScrollbarPosition::right, false, {300, 600});
    const QRectF slider = bar.bar->sliderRect();
    for (const double y : {slider.top() + 0.5, slider.center().y(), slider.bottom() - 0.5}) {
        SCOPED_TRACE(y);
        const QPoint at(7, int(y));
        // int() drops the fraction, so this makes sure that the centre of the pressed pixel still
        // lies on the slider; otherwise the press would test the track instead.
        ASSERT_TRUE(slider.contains(QPointF(at) + QPointF(0.5, 0.5)));
        QTest::mousePress(bar.bar, Qt::LeftButton, {}, at);
        QTest::mouseRelease(bar.bar, Qt::LeftButton, {}, at);
        // Gives a repeating step, had the press started one, time to fire and show up in reported.
        clock.advance(500);
        EXPECT_TRUE(bar.reported.isEmpty());
        EXPECT_EQ(bar.bar->sliderRect(), slider);
    }
}

// A press on the track is a tap until the pointer moves on past the drag distance: a tap's
// release stops the steps, a moved press's does not, and its steps go on until the slider
// reaches the pressed point.
TEST(AdaptiveScrollbarTest, ATrackPressThatMovedOnStepsUntilTheSliderReachesItsPoint)
{
    struct Case {
        const char* name;
        int moveBy;
        bool reachesPoint;
    };
    for (const Case& c : {Case{"tap", 0, false}, Case{"moved a little", 2, false}, Case{"dragged", 30, true}}) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        Bar bar(ScrollbarPosition::bottom, true, {0, 600});
        // Steps end when the slider arrives at the pressed point, so the offsets have to move it;
        // with a fixed model it would stay at the right.
        bar.follow = true;
        AdaptiveScrollbar* widget = bar.bar;
        const QPoint pressed(20, 7);  // far from the slider, which starts at the right
        QTest::mousePress(widget, Qt::LeftButton, {}, pressed);
        ASSERT_EQ(bar.reported.size(), 1);
        if (c.moveBy) {
            QMouseEvent move(QEvent::MouseMove, QPointF(pressed + QPoint(c.moveBy, 0)),
                             widget->mapToGlobal(QPointF(pressed + QPoint(c.moveBy, 0))), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(widget, &move);
        }
        QTest::mouseRelease(widget, Qt::LeftButton, {}, pressed + QPoint(c.moveBy, 0));
        clock.advance(2000);
        if (c.reachesPoint) {
            EXPECT_GT(bar.reported.size(), 1);
            // The limit is the pressed x of 20, not the 50 the pointer was moved to, so the steps
            // must keep to the original point.
            EXPECT_LE(widget->sliderRect().left(), pressed.x());
            // No timer left means the stepping has ended, not just paused between two steps.
            EXPECT_EQ(clock.pendingTimers(), 0u);
        } else {
            EXPECT_EQ(bar.reported.size(), 1);
            EXPECT_GT(widget->sliderRect().left(), pressed.x());
        }
    }
}

} // namespace
