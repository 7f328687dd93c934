/*
 * Checks the life of a single Holder: the lazy first build, telling watchers of changes,
 * rebuilding on invalidate, and subscriptions dropped at awkward moments. CounterVM counts its
 * builds and disposals so that the tests can see them.
 */
#include "shared/state/holder.h"

#include <gtest/gtest.h>

#include <QString>

#include <vector>

namespace {

struct Counter {
    int value = 0;
    QString label;
    // Lets the holder compare values, so that setting an equal one can go unnoticed.
    bool operator==(const Counter&) const = default;
};

class CounterVM : public state::Holder<Counter> {
public:
    // Called in this destructor because the dispose callback changes a member of this class.
    ~CounterVM() override { dispose(); }
    int builds = 0;
    int disposals = 0;
    void increment() { update([](Counter c) { ++c.value; return c; }); }

protected:
    Counter build() override
    {
        ++builds;
        onDispose([this] { ++disposals; });
        return {0, QStringLiteral("fresh")};
    }
};

} // namespace

TEST(Holder, BuildsLazilyAndReplacesWholeValues)
{
    auto vm = std::make_shared<CounterVM>();
    EXPECT_EQ(vm->builds, 0);
    EXPECT_EQ(vm->state().value, 0);
    EXPECT_EQ(vm->builds, 1);

    std::vector<int> seen;
    auto sub = vm->watch([&](const Counter& c) { seen.push_back(c.value); });
    vm->increment();
    vm->increment();
    vm->setState(vm->state());  // an equal value tells nobody
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    sub.reset();
    vm->increment();
    EXPECT_EQ(seen.size(), 2u);
}

TEST(Holder, InvalidateDisposesAndRebuilds)
{
    auto vm = std::make_shared<CounterVM>();
    // Raises the value to 1 before the watch, so the rebuilt 0 is a real change and the only value
    // seen.
    vm->increment();
    std::vector<int> seen;
    auto sub = vm->watch([&](const Counter& c) { seen.push_back(c.value); });
    vm->invalidate();
    EXPECT_EQ(vm->disposals, 1);
    EXPECT_EQ(vm->builds, 2);
    EXPECT_EQ(vm->state().value, 0);
    EXPECT_EQ(seen, std::vector<int>{0});
}

TEST(Holder, WatcherMayUnsubscribeOthersWhileBeingTold)
{
    auto vm = std::make_shared<CounterVM>();
    state::Subscription second;
    int firstCalls = 0;
    int secondCalls = 0;
    auto first = vm->watch([&](const Counter&) {
        ++firstCalls;
        // The second watcher is dropped in the middle of the round and must not be told in that
        // same round.
        second.reset();
    });
    second = vm->watch([&](const Counter&) { ++secondCalls; });
    vm->increment();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(vm->watcherCount(), 1);
}

TEST(Holder, SubscriptionOutlivingItsHolderIsHarmless)
{
    state::Subscription sub;
    {
        auto vm = std::make_shared<CounterVM>();
        sub = vm->watch([](const Counter&) {});
    }
    // The holder died with the block; the reset must cope with its absence.
    sub.reset();
    SUCCEED();
}
