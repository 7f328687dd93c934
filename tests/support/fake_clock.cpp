/*
 * Gives the application a clock whose time moves only in advance(). Construction installs it and
 * destruction sets the application clock to null.
 */
#include "support/fake_clock.h"

#include <algorithm>
#include <limits>

FakeClock::FakeClock(qint64 startMs)
    : m_now(startMs)
{
    setAppClock(this);
}

FakeClock::~FakeClock()
{
    setAppClock(nullptr);
}

Clock::TimerId FakeClock::schedule(qint64 delayMs, std::function<void()> fire)
{
    return m_table.add(m_now + std::max<qint64>(0, delayMs), 0, std::move(fire));
}

Clock::TimerId FakeClock::scheduleRepeating(qint64 intervalMs, std::function<void()> tick)
{
    // An interval of 0 would fall due at the same instant for ever and keep advance() from ending.
    const qint64 interval = std::max<qint64>(1, intervalMs);
    return m_table.add(m_now + interval, interval, std::move(tick));
}

void FakeClock::cancel(TimerId id)
{
    m_table.cancel(id);
}

void FakeClock::advance(qint64 ms)
{
    const qint64 target = m_now + ms;
    // This clock is never late: a repeating timer comes back exactly one interval on.
    constexpr qint64 neverLate = std::numeric_limits<qint64>::min();
    while (const auto due = m_table.takeDue(target, std::numeric_limits<TimerId>::max(), neverLate)) {
        // Set before firing, so new timers count from the due time: in advance(100), one firing at
        // 30 may schedule another 50 on, which fires at 80.
        m_now = due->at;
        (*due->fire)();
    }
    m_now = target;
}
