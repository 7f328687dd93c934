#include "common/clock/system_clock.h"
#include "common/clock/timer.h"

#include "support/fake_clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Runs the event loop for `ms` of real time.
void runEventsFor(qint64 ms)
{
    QElapsedTimer spent;
    spent.start();
    while (spent.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(std::max<qint64>(1, ms - spent.elapsed())));
}

// The test clock, moved on by hand.
struct OnTheFakeClock {
    FakeClock clock;
    Clock& get() { return clock; }
    void runFor(qint64 ms) { clock.advance(ms); }
    int qtTimers() const { return 0; }
};

// The real clock, on the event loop and the time that passes.
struct OnTheRealClock {
    SystemClock clock;
    Clock& get() { return clock; }
    void runFor(qint64 ms) { runEventsFor(ms); }
    int qtTimers() const { return clock.qtTimerCount(); }
};

template <typename T>
class AnyClock : public ::testing::Test {
protected:
    T on;
};

using Clocks = ::testing::Types<OnTheFakeClock, OnTheRealClock>;
TYPED_TEST_SUITE(AnyClock, Clocks);

TYPED_TEST(AnyClock, FiresInDueOrderAndTimersDueTogetherInTheOrderTheyWereSet)
{
    struct Case {
        qint64 delayMs;
        std::string name;
    };
    const std::vector<Case> cases = {
        {60, "d"}, {20, "b1"}, {40, "c"}, {20, "b2"}, {0, "a"}, {-5, "a2"}, {20, "b3"},
    };
    Clock& clock = this->on.get();
    std::vector<std::string> fired;
    for (const Case& c : cases)
        clock.schedule(c.delayMs, [&fired, name = c.name] { fired.push_back(name); });
    this->on.runFor(100);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "a2", "b1", "b2", "b3", "c", "d"}));
}

TYPED_TEST(AnyClock, NoTimerFiresBeforeItsDelay)
{
    Clock& clock = this->on.get();
    const qint64 start = clock.nowMs();
    std::vector<std::pair<qint64, qint64>> delayAndFiredAt;
    for (const qint64 delay : {0, 1, 15, 30, 45})
        clock.schedule(delay, [&, delay] { delayAndFiredAt.emplace_back(delay, clock.nowMs() - start); });
    this->on.runFor(25);
    ASSERT_EQ(delayAndFiredAt.size(), 3u);
    this->on.runFor(50);
    ASSERT_EQ(delayAndFiredAt.size(), 5u);
    for (const auto& [delay, firedAt] : delayAndFiredAt)
        EXPECT_GE(firedAt, delay) << "the timer of " << delay << " ms";
}

TYPED_TEST(AnyClock, ACancelledTimerNeverFiresAndCancellingTwiceOrAfterTheFireDoesNothing)
{
    Clock& clock = this->on.get();
    std::vector<int> fired;
    const Clock::TimerId first = clock.schedule(5, [&] { fired.push_back(1); });
    const Clock::TimerId second = clock.schedule(10, [&] { fired.push_back(2); });
    Clock::TimerId fourth = 0;
    // A timer that cancels a later one and the earliest one of all.
    clock.schedule(15, [&] {
        fired.push_back(3);
        clock.cancel(fourth);
    });
    fourth = clock.schedule(20, [&] { fired.push_back(4); });
    clock.schedule(25, [&] { fired.push_back(5); });
    clock.cancel(first);
    clock.cancel(first);
    this->on.runFor(12);
    clock.cancel(second);
    this->on.runFor(40);
    EXPECT_EQ(fired, (std::vector<int>{2, 3, 5}));
}

TYPED_TEST(AnyClock, ATimerSetByAFiringTimerFiresAfterItsOwnDelay)
{
    Clock& clock = this->on.get();
    const qint64 start = clock.nowMs();
    qint64 innerAt = -1;
    clock.schedule(10, [&] { clock.schedule(20, [&] { innerAt = clock.nowMs() - start; }); });
    this->on.runFor(20);
    EXPECT_EQ(innerAt, -1);
    this->on.runFor(30);
    EXPECT_GE(innerAt, 30);
}

TYPED_TEST(AnyClock, ARepeatingTimerTicksUntilCancelledOnOneTimer)
{
    Clock& clock = this->on.get();
    int ticks = 0;
    int mostQtTimers = 0;
    const Clock::TimerId id = clock.scheduleRepeating(10, [&] {
        ++ticks;
        mostQtTimers = std::max(mostQtTimers, this->on.qtTimers());
    });
    this->on.runFor(105);
    const int ticked = ticks;
    // The real clock may be late on a busy machine; it never ticks early.
    EXPECT_LE(ticked, 10);
    EXPECT_GE(ticked, 3);
    EXPECT_LE(mostQtTimers, 1);
    clock.cancel(id);
    this->on.runFor(40);
    EXPECT_EQ(ticks, ticked);
}

TYPED_TEST(AnyClock, ATimerCancelledFromItsOwnTickTicksNoMore)
{
    Clock& clock = this->on.get();
    int ticks = 0;
    Clock::TimerId id = 0;
    id = clock.scheduleRepeating(5, [&] {
        if (++ticks == 2)
            clock.cancel(id);
    });
    this->on.runFor(60);
    EXPECT_EQ(ticks, 2);
}

TYPED_TEST(AnyClock, ManyPendingTimersSetAndCancelledInLittleTime)
{
    // As an open of a large label does: a few timers for every element, most cancelled again.
    Clock& clock = this->on.get();
    constexpr int kTimers = 50'000;
    std::vector<Clock::TimerId> ids;
    ids.reserve(kTimers);
    int fired = 0;
    QElapsedTimer spent;
    spent.start();
    for (int i = 0; i < kTimers; ++i)
        ids.push_back(clock.schedule(100 + i % 300, [&] { ++fired; }));
    EXPECT_LE(this->on.qtTimers(), 1);
    // The latest first, the order that costs most when each cancel walks a list.
    for (int i = kTimers - 1; i >= 0; --i)
        if (i % 10)
            clock.cancel(ids[i]);
    EXPECT_LT(spent.elapsed(), 1000);
    this->on.runFor(450);
    EXPECT_EQ(fired, kTimers / 10);
    EXPECT_EQ(this->on.qtTimers(), 0);
}

// The real clock's own cases.

TEST(SystemClock, CountsFromTheWallTimeAtItsStartOnAMonotonicClock)
{
    const qint64 wallBefore = QDateTime::currentMSecsSinceEpoch();
    const auto steadyStart = std::chrono::steady_clock::now();
    SystemClock clock;
    const qint64 start = clock.nowMs();
    EXPECT_GE(start, wallBefore);
    EXPECT_LE(start, QDateTime::currentMSecsSinceEpoch());
    qint64 last = start;
    QElapsedTimer spent;
    spent.start();
    while (spent.elapsed() < 30) {
        const qint64 now = clock.nowMs();
        ASSERT_GE(now, last);
        last = now;
    }
    // It moves with the monotonic clock, whatever the wall does meanwhile.
    const qint64 steadyMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - steadyStart).count();
    EXPECT_NEAR(double(clock.nowMs() - start), double(steadyMs), 3.0);
}

TEST(SystemClock, AChainOfZeroDelaysLetsTheEventLoopDeliverItsEvents)
{
    // A timer of 0 ms set by a firing one waits for the next turn, as a Qt timer does, so the
    // window still gets its paints and input.
    SystemClock clock;
    int turns = 0;
    std::function<void()> again = [&] {
        ++turns;
        clock.schedule(0, again);
    };
    clock.schedule(0, again);
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    QElapsedTimer spent;
    spent.start();
    while (!delivered && spent.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(delivered);
    EXPECT_GT(turns, 0);
    runEventsFor(5);
    // Never cancelled: the clock ends with the test and takes the chain with it.
}

TEST(SystemClock, ARepeatingTimerOfTheAppKeepsOneQtTimerAcrossItsTicks)
{
    auto* real = dynamic_cast<SystemClock*>(&appClock());
    ASSERT_NE(real, nullptr) << "no test clock is installed here";
    runEventsFor(5);
    ASSERT_EQ(real->qtTimerCount(), 0);
    const int startsBefore = real->qtTimerStarts();
    int ticks = 0;
    int mostQtTimers = 0;
    Timer repeating;
    repeating.startRepeating(5, [&] {
        ++ticks;
        mostQtTimers = std::max(mostQtTimers, real->qtTimerCount());
        EXPECT_TRUE(repeating.isActive());
    });
    runEventsFor(60);
    repeating.cancel();
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(mostQtTimers, 1);
    // Started once for all the ticks.
    EXPECT_EQ(real->qtTimerStarts() - startsBefore, 1);
    EXPECT_EQ(real->qtTimerCount(), 0);
}

} // namespace
