/*
 * Checks that a burst of calls runs only its last action, once. The calls come at 0, 100 and 250
 * ms, each within the 300 ms wait of the one before and restarting it, so the third action runs at
 * 250 + 300 = 550 ms on the fake clock.
 */
#include "tool/timer/debouncer.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

TEST(Debouncer, RunsOnlyTheLastActionOfABurst)
{
    FakeClock clock;
    const qint64 start = clock.nowMs();
    Debouncer debouncer(300);
    std::vector<std::pair<int, qint64>> runs;
    debouncer.run([&] { runs.push_back({1, clock.nowMs() - start}); });
    clock.advance(100);
    debouncer.run([&] { runs.push_back({2, clock.nowMs() - start}); });
    clock.advance(150);
    debouncer.run([&] { runs.push_back({3, clock.nowMs() - start}); });
    clock.advance(1000);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], std::make_pair(3, qint64(550)));
}
