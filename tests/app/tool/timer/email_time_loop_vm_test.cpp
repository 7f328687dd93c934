/*
 * Follows a 60-second countdown through a fake clock, from its family holder to its end and a
 * restart. The value drops by one each second, reaches 0 after 60 seconds while still running, and
 * the run ends one second later.
 */
#include "tool/timer/email_time_loop_vm.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

TEST(EmailTimeLoopVM, CountsDownOncePerSecondAndEndsAt61Seconds)
{
    FakeClock clock;
    EmailTimeLoopVMFamily family([](const QString&) { return std::make_shared<EmailTimeLoopVM>(); },
                                 state::Lifetime::KeepAlive);
    auto vm = family.read(QStringLiteral("a@example.com"));
    EXPECT_EQ(vm->state(), 60);
    EXPECT_FALSE(vm->isRunning());

    std::vector<int> seen;
    auto sub = vm->watch([&](const int& s) { seen.push_back(s); });
    vm->start();
    vm->start();  // a second start while running does nothing
    clock.advance(1000);
    EXPECT_EQ(vm->state(), 59);
    clock.advance(59000);
    EXPECT_EQ(vm->state(), 0);
    EXPECT_TRUE(vm->isRunning());
    clock.advance(1000);
    EXPECT_FALSE(vm->isRunning());
    EXPECT_TRUE(vm->isFinish());
    EXPECT_LT(vm->state(), 1);

    // The next code: the view invalidates the holder and starts again from 60.
    family.invalidate(QStringLiteral("a@example.com"));
    // The pointer read before the invalidate is used here on purpose: it must show the fresh
    // state, so a view that kept it can start again.
    EXPECT_EQ(vm->state(), 60);
    EXPECT_FALSE(vm->isFinish());
    vm->start();
    clock.advance(1000);
    EXPECT_EQ(vm->state(), 59);
    EXPECT_NE(family.read(QStringLiteral("b@example.com")), vm);
}
