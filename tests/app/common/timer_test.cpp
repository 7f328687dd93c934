#include "common/clock/timer.h"

#include "support/fake_clock.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(Timer, OnceRepeatingAndCancelOnTheFakeClock)
{
    FakeClock clock;
    std::vector<qint64> fired;
    Timer once;
    once.startOnce(300, [&] { fired.push_back(clock.nowMs()); });
    Timer repeating;
    int ticks = 0;
    repeating.startRepeating(100, [&] { ++ticks; });
    const qint64 start = clock.nowMs();

    clock.advance(299);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(ticks, 2);
    clock.advance(1);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], start + 300);
    EXPECT_FALSE(once.isActive());
    EXPECT_EQ(ticks, 3);

    repeating.cancel();
    clock.advance(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(Timer, DestroyingATimerCancelsIt)
{
    FakeClock clock;
    bool fired = false;
    {
        Timer timer;
        timer.startOnce(50, [&] { fired = true; });
    }
    clock.advance(100);
    EXPECT_FALSE(fired);
}

TEST(Timer, RunAfterSkipsADestroyedGuard)
{
    FakeClock clock;
    int runs = 0;
    auto guard = std::make_unique<QObject>();
    runAfter(guard.get(), 50, [&] { ++runs; });
    runAfter(nullptr, 50, [&] { ++runs; });
    auto gone = std::make_unique<QObject>();
    runAfter(gone.get(), 50, [&] { runs += 100; });
    gone.reset();
    clock.advance(50);
    EXPECT_EQ(runs, 2);
}

TEST(Timer, ATimerThatOutlivesItsClockCancelsNothingWhenDestroyed)
{
    // As a request still under way does when the program ends after its clock is gone.
    auto timer = std::make_unique<Timer>();
    {
        FakeClock clock;
        timer->startOnce(1000, [] {});
        EXPECT_TRUE(timer->isActive());
    }
    timer.reset();
    SUCCEED();
}

TEST(Timer, ATickDueWithATimerSetAfterItsTimerFiresAfterThatTimer)
{
    // As a Qt timer's next tick is set when it fires: a countdown's deadline at its last tick
    // ends it before that tick runs.
    FakeClock clock;
    std::vector<std::string> fired;
    Timer ticks;
    ticks.startRepeating(1000, [&] { fired.push_back("tick " + std::to_string(fired.size())); });
    Timer deadline;
    deadline.startOnce(3000, [&] {
        fired.push_back("deadline");
        ticks.cancel();
    });
    clock.advance(5000);
    EXPECT_EQ(fired, (std::vector<std::string>{"tick 0", "tick 1", "deadline"}));
}
