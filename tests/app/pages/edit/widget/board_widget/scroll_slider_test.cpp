/*
 * Checks how a scroll slider sizes and places itself on its track, and how drags and held presses
 * turn into scroll offsets. The slider only reports an offset and its owner hands it back through
 * setModel, so most tests use a helper that closes this loop; without it the next step would start
 * from the old place. Both a model and a track length are given before anything is measured. The
 * repeat tests run on a fake clock, created before the slider so that it outlives it.
 */
#include "pages/edit/widget/board_widget/scroll_slider.h"

#include "support/fake_clock.h"

#include <QList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A slider whose caller follows every offset it reports, as the editor does.
struct FollowingSlider {
    explicit FollowingSlider(ScrollControllerModel model, double track)
        : slider([this](double offset) {
            reported.append(offset);
            // Only the offset changes; maxScroll is read back from the slider, so the model set in
            // the constructor keeps its range.
            slider.setModel({offset, slider.model().maxScroll});
        })
    {
        slider.setModel(model);
        slider.layout(track);
    }
    QList<double> reported;
    ScrollSlider slider;
};

TEST(ScrollSliderTest, SliderLengthShowsTheVisibleShare)
{
    struct Case {
        double track;
        double maxScroll;
        double length;
    };
    // The lengths fit track² / (track + maxScroll) − 4, but not under 50: 400² / 1000 − 4 = 156,
    // and 600² / 800 − 4 = 446. With 1e9 to scroll the share is almost nothing, so the minimum of
    // 50 holds.
    for (const Case& c : {Case{400, 600, 156}, Case{400, 0, 396}, Case{400, 1e9, 50}, Case{600, 200, 446}}) {
        ScrollSlider slider(nullptr);
        slider.setModel({0, c.maxScroll});
        slider.layout(c.track);
        EXPECT_DOUBLE_EQ(slider.sliderLength(), c.length) << c.track << " " << c.maxScroll;
    }
}

TEST(ScrollSliderTest, SliderOffsetFollowsTheModel)
{
    ScrollSlider slider(nullptr);
    slider.setModel({300, 600});
    slider.layout(400);
    EXPECT_DOUBLE_EQ(slider.sliderOffset(), 120);  // (400 − 156 − 4) × 300 / 600
    slider.setModel({900, 600});
    // An offset beyond maxScroll is held at the end of the range: 400 − 156 − 4 = 240.
    EXPECT_DOUBLE_EQ(slider.sliderOffset(), 240);
}

TEST(ScrollSliderTest, ShortTrackFillsTheSliderAndNeverDividesByItsRange)
{
    // With 53 the room is 53 − 4 = 49, less than the minimum length of 50, so the slider takes it
    // all and has no range. Drags and presses must then report nothing, as turning a distance into
    // an offset would divide by 0.
    for (double track : {53.0, 40.0, 4.0, 0.0}) {
        FollowingSlider f({100, 600}, track);
        EXPECT_DOUBLE_EQ(f.slider.sliderMaxScroll(), 0) << track;
        EXPECT_DOUBLE_EQ(f.slider.sliderLength(), std::max(0.0, track - 4));
        EXPECT_DOUBLE_EQ(f.slider.sliderOffset(), 0);
        f.slider.onDragStart(10);
        f.slider.onDragUpdate(30);
        f.slider.onDragEnd();
        f.slider.press(track + 10);
        f.slider.press(-10);
        EXPECT_TRUE(f.reported.isEmpty()) << track;
    }
}

TEST(ScrollSliderTest, DragFromEndToEndCoversTheWholeRangeAndStopsAtTheEnds)
{
    FollowingSlider f({0, 1e6}, 400);
    const double range = f.slider.sliderMaxScroll();  // 400 − 50 − 4
    // The drag is measured from the grabbed point, 10. Half the range further on is half of 1e6,
    // whatever part of the slider was grabbed.
    f.slider.onDragStart(10);
    f.slider.onDragUpdate(10 + range / 2);
    f.slider.onDragUpdate(10 + range);
    f.slider.onDragUpdate(10 + range + 500);
    // Updates past either end are still reported, with the offset held at 1e6 or 0, so four
    // updates give four reports.
    f.slider.onDragUpdate(-500);
    f.slider.onDragEnd();
    ASSERT_EQ(f.reported.size(), 4);
    EXPECT_DOUBLE_EQ(f.reported[0], 5e5);
    EXPECT_DOUBLE_EQ(f.reported[1], 1e6);
    EXPECT_DOUBLE_EQ(f.reported[2], 1e6);
    EXPECT_DOUBLE_EQ(f.reported[3], 0);
    EXPECT_DOUBLE_EQ(f.slider.sliderOffset(), 0);
}

TEST(ScrollSliderTest, HeldPressStepsAtOnceThenAfter200AndEvery50UntilTheSliderReachesIt)
{
    FakeClock clock;
    FollowingSlider f({0, 600}, 400);  // slider 156 long at 0; range 240
    f.slider.press(390);
    ASSERT_EQ(f.reported.size(), 1);
    // A step moves the slider 75 along the track; scaled by 600 / 240 that is an offset of 187.5.
    EXPECT_DOUBLE_EQ(f.reported[0], 75 * 600 / 240.0);
    clock.advance(199);
    EXPECT_EQ(f.reported.size(), 1);
    clock.advance(1);
    EXPECT_EQ(f.reported.size(), 2);
    clock.advance(50);
    EXPECT_EQ(f.reported.size(), 3);  // slider at 225: end at 381, still before 390
    clock.advance(50);
    EXPECT_EQ(f.reported.size(), 4);  // slider at 240, its end beyond the press
    clock.advance(500);
    EXPECT_EQ(f.reported.size(), 4);
    EXPECT_DOUBLE_EQ(f.reported.last(), 600);
}

TEST(ScrollSliderTest, ReleaseStopsTheStepsAndAPressOnTheSliderDoesNotScroll)
{
    FakeClock clock;
    FollowingSlider f({600, 600}, 400);  // slider at 240 … 396
    f.slider.press(300);
    EXPECT_TRUE(f.reported.isEmpty());
    f.slider.press(10);
    EXPECT_EQ(f.reported.size(), 1);
    f.slider.release();
    clock.advance(1000);
    EXPECT_EQ(f.reported.size(), 1);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

// Letting go only stops the steps: a press right after an interrupted one steps again after
// 50 ms. Steps that stopped at the pressed point start the next press with the 200 ms wait.
TEST(ScrollSliderTest, APressAfterAnInterruptedOneRepeatsAfter50AndAfterAFinishedOneAfter200)
{
    FakeClock clock;
    FollowingSlider f({0, 6000}, 400);  // slider 50 long at 0; range 346
    // Steps of 75 put the slider at 75 at once and at 150 after 200 ms. The second press moves it
    // to 225 and then, 50 ms later, to 300.
    f.slider.press(390);
    clock.advance(200);
    ASSERT_EQ(f.reported.size(), 2);
    f.slider.release();
    f.slider.press(390);
    ASSERT_EQ(f.reported.size(), 3);
    clock.advance(49);
    EXPECT_EQ(f.reported.size(), 3);
    clock.advance(1);
    EXPECT_EQ(f.reported.size(), 4);
    // On until the slider (now at 300, its end at 350) reaches the press at 390.
    clock.advance(1000);
    // One step is left: 375 is held at the range's end, 346, where the slider's end at 396 lies
    // beyond 390.
    EXPECT_EQ(f.reported.size(), 5);
    f.slider.release();
    f.slider.press(10);
    EXPECT_EQ(f.reported.size(), 6);
    clock.advance(199);
    EXPECT_EQ(f.reported.size(), 6);
    clock.advance(1);
    EXPECT_EQ(f.reported.size(), 7);
}

TEST(ScrollSliderTest, NoStepRunsAfterTheSliderIsGone)
{
    FakeClock clock;
    auto f = std::make_unique<FollowingSlider>(ScrollControllerModel{0, 600}, 400);
    f->slider.press(390);
    // Destroyed while the press is still held. The callback points into this object, so a step
    // left on the clock would write to freed memory.
    f.reset();
    clock.advance(1000);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

} // namespace
