/*
 * Lowers a number of seconds by one per tick, driven by a loop task made with the state.
 */
#include "tool/timer/email_time_loop_vm.h"

#include "common/log/llog.h"

int EmailTimeLoopVM::build()
{
    // The 60th tick, at 60000 ms, brings 60 down to 0; the extra second keeps the deadline from
    // cutting it off.
    m_loopTask = std::make_unique<LoopTask>(1000, 61000, [] { llogT().d(QStringLiteral("finishBlock"), QStringLiteral("djs")); });
    return 60;
}

void EmailTimeLoopVM::start()
{
    state();  // builds the loop task on first use
    m_loopTask->start([this] { update([](int seconds) { return seconds - 1; }); });
}

EmailTimeLoopVMFamily& emailTimeLoopVMProvider()
{
    static EmailTimeLoopVMFamily family([](const QString&) { return std::make_shared<EmailTimeLoopVM>(); },
                                        state::Lifetime::KeepAlive);
    return family;
}
