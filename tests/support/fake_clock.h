#pragma once
// A clock that stands still until the test advances it; installed for its lifetime. It keeps its
// timers in the same table as the real clock.
#include "common/clock/clock.h"
#include "common/clock/timer_table.h"

class FakeClock : public Clock {
public:
    explicit FakeClock(qint64 startMs = 1'700'000'000'000);
    ~FakeClock() override;

    qint64 nowMs() const override { return m_now; }
    TimerId schedule(qint64 delayMs, std::function<void()> fire) override;
    TimerId scheduleRepeating(qint64 intervalMs, std::function<void()> tick) override;
    void cancel(TimerId id) override;

    // Moves time forward, firing every timer that falls due, in due order (also timers
    // scheduled by those that fire).
    void advance(qint64 ms);
    size_t pendingTimers() const { return m_table.size(); }

private:
    qint64 m_now;
    TimerTable m_table;
};
