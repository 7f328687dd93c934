#include "common/clock/system_clock.h"
#include "common/clock/timer.h"

#include "support/fake_clock.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTest>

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

TEST(SystemClock, ADelayLongerThanAQtTimerCountsRunsInStepsToItsEnd)
{
    // Steps of 20 ms stand for the longest a Qt timer counts (about 24.8 days): the 30-day
    // wait of a browser sign-in must not end at the first step.
    SystemClock clock(20);
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 longFiredAfter = -1;
    int longFires = 0;
    bool cancelledFired = false;
    bool last = false;
    clock.schedule(90, [&] {
        longFiredAfter = elapsed.elapsed();
        ++longFires;
    });
    const Clock::TimerId cancelled = clock.schedule(70, [&] { cancelledFired = true; });
    clock.schedule(30, [&] { clock.cancel(cancelled); });
    clock.schedule(150, [&] { last = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return last; }, 10'000));
    EXPECT_EQ(longFires, 1);
    EXPECT_GE(longFiredAfter, 90);
    // Cancelled between its steps.
    EXPECT_FALSE(cancelledFired);
}
