/*
 * Drives DoubleTap with a fake clock and counts which callbacks run, so that time moves only when
 * a test advances it. A lone click is reported once its 180 ms window has passed; a second click
 * inside the window makes one double click instead. Each test creates the clock before the object
 * that is timed by it.
 */
#include "tool/timer/double_tap.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace {

struct Taps {
    int single = 0;
    int dbl = 0;
};

} // namespace

TEST(DoubleTap, TellsSingleFromDoubleClicks)
{
    struct Case {
        const char* name;
        std::vector<qint64> clicksAt;  // ms from the start
        int single;
        int dbl;
    };
    const Case cases[] = {
        {"one click", {0}, 1, 0},
        {"two clicks 100 ms apart", {0, 100}, 0, 1},
        {"three quick clicks", {0, 50, 100}, 0, 1},
        {"a click 200 ms after a lone click", {0, 200}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        Taps taps;
        DoubleTap tap([&] { ++taps.single; }, [&] { ++taps.dbl; }, 180);
        qint64 now = 0;
        for (qint64 at : c.clicksAt) {
            // Case times count from the start, so only the gap is advanced: 0, 50, 100 moves the
            // clock by 0, 50 and 50.
            clock.advance(at - now);
            now = at;
            tap.onTapUp();
        }
        clock.advance(179);
        if (c.clicksAt.size() == 1)
            EXPECT_EQ(taps.single, 0) << "decided only when the window ends";
        clock.advance(1000);
        EXPECT_EQ(taps.single, c.single);
        EXPECT_EQ(taps.dbl, c.dbl);
    }
}

TEST(DoubleTap, EveryTapReplacesBoth)
{
    FakeClock clock;
    int every = 0;
    Taps taps;
    DoubleTap tap([&] { ++taps.single; }, [&] { ++taps.dbl; }, 180, [&] { ++every; });
    tap.onTapUp();
    tap.onTapUp();
    clock.advance(180);
    EXPECT_EQ(every, 1);
    EXPECT_EQ(taps.single + taps.dbl, 0);
}
