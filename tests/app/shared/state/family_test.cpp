/*
 * Checks how a Family keeps one holder per key and when it lets go of it: with the last watcher by
 * default, or only on removal with KeepAlive. The factory given to each family makes a NameVM
 * whose state is its key and which counts disposals in an int of the test. Single is checked as
 * the same thing without a key.
 */
#include "shared/state/family.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NameVM : public state::Holder<std::string> {
public:
    explicit NameVM(std::string key, int* disposed) : m_key(std::move(key)), m_disposed(disposed) {}
    // Disposal runs here, while m_disposed still exists for the callback to use.
    ~NameVM() override { dispose(); }

protected:
    std::string build() override
    {
        onDispose([this] { ++*m_disposed; });
        return m_key;
    }

private:
    std::string m_key;
    int* m_disposed;
};

} // namespace

TEST(Family, OneHolderPerKey)
{
    // Declared before the family, so the counter outlives holders that are destroyed with it.
    int disposed = 0;
    state::Family<std::string, NameVM> family(
        [&](const std::string& key) { return std::make_shared<NameVM>(key, &disposed); });
    EXPECT_EQ(family.read("a"), family.read("a"));
    EXPECT_NE(family.read("a"), family.read("b"));
    EXPECT_EQ(family.read("b")->state(), "b");
    EXPECT_EQ(family.size(), 2u);
}

TEST(Family, AutoDisposeDropsTheHolderWhenTheLastWatcherLeaves)
{
    int disposed = 0;
    state::Family<std::string, NameVM> family(
        [&](const std::string& key) { return std::make_shared<NameVM>(key, &disposed); });
    auto first = family.watch("a", [](const std::string&) {});
    auto second = family.watch("a", [](const std::string&) {});
    // Makes sure build() has run, since the disposal counter is registered there.
    family.read("a")->state();
    first.reset();
    // One of the two watchers is left, which is enough to keep the holder.
    EXPECT_TRUE(family.contains("a"));
    second.reset();
    EXPECT_FALSE(family.contains("a"));
    EXPECT_EQ(disposed, 1);
}

TEST(Family, KeepAliveHoldersStayUntilRemoved)
{
    int disposed = 0;
    state::Family<std::string, NameVM> family(
        [&](const std::string& key) { return std::make_shared<NameVM>(key, &disposed); }, state::Lifetime::KeepAlive);
    {
        auto sub = family.watch("tab", [](const std::string&) {});
        family.read("tab")->state();
    }
    // The subscription ended with the block, yet the entry stays.
    EXPECT_TRUE(family.contains("tab"));
    family.remove("tab");
    EXPECT_FALSE(family.contains("tab"));
    EXPECT_EQ(disposed, 1);
    // Reading a removed key makes a new holder.
    EXPECT_TRUE(family.read("tab")->disposed() == false);
}

TEST(Family, InvalidateRebuildsForTheSameWatchers)
{
    int disposed = 0;
    state::Family<std::string, NameVM> family(
        [&](const std::string& key) { return std::make_shared<NameVM>(key, &disposed); });
    std::vector<std::string> seen;
    auto sub = family.watch("k", [&](const std::string& s) { seen.push_back(s); });
    family.read("k")->setState("changed");
    family.invalidate("k");
    // First the value set by hand, then the rebuilt one, both through the same subscription.
    EXPECT_EQ(seen, (std::vector<std::string>{"changed", "k"}));
    EXPECT_EQ(disposed, 1);
}

TEST(Single, IsAFamilyOfOne)
{
    int disposed = 0;
    state::Single<NameVM> single([&] { return std::make_shared<NameVM>("only", &disposed); });
    EXPECT_EQ(single.read(), single.read());
    EXPECT_EQ(single.read()->state(), "only");
    single.reset();
    EXPECT_FALSE(single.exists());
}
