/*
 * Checks that the queue runs one job at a time, starting the next only when the current one calls
 * its finished callback.
 */
#include "pages/edit/provider/save/label_save_queue.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LabelSaveQueue, ASecondJobWaitsForTheFirstToFinish)
{
    LabelSaveQueue queue;
    std::vector<int> started;
    std::function<void()> finishFirst;
    queue.enqueue([&](std::function<void()> finished) {
        started.push_back(1);
        // Keeping the callback holds job 1 open, whereas job 2 finishes at once.
        finishFirst = finished;
    });
    queue.enqueue([&](std::function<void()> finished) {
        started.push_back(2);
        finished();
    });
    EXPECT_EQ(started, std::vector<int>{1});
    EXPECT_TRUE(queue.busy());
    finishFirst();
    finishFirst();  // a second call must not start anything twice
    EXPECT_EQ(started, (std::vector<int>{1, 2}));
    EXPECT_FALSE(queue.busy());
}
