/*
 * Exercises the two shared pieces of keyboard state behind provider accessors. The focus holder
 * swaps in a new node on every change and is dropped with its last watcher; the Ctrl flag outlives
 * its watchers and so carries its value onward.
 */
#include "keyboard/keyboard_focus.h"

#include <gtest/gtest.h>

TEST(KeyboardFocus, EachChangeReplacesTheFocusNode)
{
    auto& provider = keyboardInEditorBoardFocusProvider();
    int rebuilds = 0;
    state::Subscription watching = provider.watch([&](const auto&) { ++rebuilds; });
    const auto focus = provider.read();
    // Kept for comparison: a change must give another node, not alter this one in place.
    const auto first = focus->state();
    EXPECT_EQ(first->debugLabel, "ribbonKeyboard");
    EXPECT_TRUE(first->focusRequested);
    EXPECT_TRUE(focus->boardHasKeyboard());

    focus->unfocus();
    EXPECT_FALSE(focus->boardHasKeyboard());
    EXPECT_NE(focus->state(), first);
    EXPECT_FALSE(focus->state()->focusRequested);

    const auto unfocused = focus->state();
    focus->requestFocus();
    EXPECT_TRUE(focus->boardHasKeyboard());
    EXPECT_NE(focus->state(), unfocused);
    EXPECT_TRUE(focus->state()->focusRequested);
    // Two changes, two calls; starting the watch made none.
    EXPECT_EQ(rebuilds, 2);

    // Released with its last watcher; the next one starts fresh.
    watching.reset();
    EXPECT_FALSE(provider.exists());
    EXPECT_TRUE(provider.read()->boardHasKeyboard());
}

TEST(KeyboardFocus, ControlHeldStartsFalseAndLives)
{
    auto& provider = keyboardOnControlProvider();
    EXPECT_FALSE(provider.read()->state());
    provider.read()->set(true);
    { state::Subscription brief = provider.watch([](bool) {}); }
    EXPECT_TRUE(provider.exists());
    EXPECT_TRUE(provider.read()->state());
    // Put back, because the flag stays alive after this test.
    provider.read()->set(false);
}
