/*
 * Checks a repeating task against a fake clock: its ticks, its deadline, and which calls report
 * the end. Reaching the deadline and cancelling both run the finish callback, and a task that was
 * cancelled can be started again.
 */
#include "tool/timer/loop_task.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

TEST(LoopTask, TicksUntilTheDeadline)
{
    FakeClock clock;
    int finishes = 0;
    LoopTask task(1000, 3500, [&] { ++finishes; });
    int ticks = 0;
    bool done = false;
    task.done([&] { done = true; });
    task.start([&] { ++ticks; });
    task.start([&] { ticks += 100; });  // ignored while running
    EXPECT_TRUE(task.running());
    clock.advance(3499);
    // Ticks fall at 1000, 2000 and 3000 ms; the deadline at 3500 ms ends the task without a
    // fourth.
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(done);
    clock.advance(1);
    EXPECT_FALSE(task.running());
    EXPECT_TRUE(task.finished());
    EXPECT_TRUE(done);
    EXPECT_EQ(finishes, 1);
    clock.advance(5000);
    EXPECT_EQ(ticks, 3);
}

TEST(LoopTask, CancelBeforeStartAndRestart)
{
    FakeClock clock;
    int finishes = 0;
    LoopTask task(2000, 10000, [&] { ++finishes; });
    task.cancel();
    EXPECT_TRUE(task.finished());
    EXPECT_EQ(finishes, 1);

    int ticks = 0;
    task.start([&] { ++ticks; });
    clock.advance(4000);
    EXPECT_EQ(ticks, 2);
    task.cancel();
    task.cancel();
    EXPECT_EQ(finishes, 3) << "every cancel calls onFinish";
    clock.advance(10000);
    EXPECT_EQ(ticks, 2);
}
