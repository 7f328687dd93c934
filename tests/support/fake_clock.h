#pragma once
// A clock that stands still until the test advances it; installed for its lifetime.
#include "common/clock/clock.h"

#include <map>
#include <unordered_map>
#include <utility>

class FakeClock : public Clock {
public:
    explicit FakeClock(qint64 startMs = 1'700'000'000'000);
    ~FakeClock() override;

    qint64 nowMs() const override { return m_now; }
    TimerId schedule(qint64 delayMs, std::function<void()> fire) override;
    void cancel(TimerId id) override;

    // Moves time forward, firing every timer that falls due, in due order (also timers
    // scheduled by those that fire).
    void advance(qint64 ms);
    size_t pendingTimers() const { return m_timers.size(); }

private:
    qint64 m_now;
    TimerId m_nextId = 1;
    // (due time, id) → callback; ids keep the order of timers due at the same moment.
    std::map<std::pair<qint64, TimerId>, std::function<void()>> m_timers;
    // id → due time of each pending timer, so a cancel finds its timer without a walk over all.
    std::unordered_map<TimerId, qint64> m_dueOf;
};
