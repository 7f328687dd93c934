#include "common/clock/timer.h"

void Timer::startOnce(qint64 delayMs, std::function<void()> fire)
{
    cancel();
    m_clock = &appClock();
    // The clock runs the call from its own copy, so the call may destroy or restart this timer.
    m_id = m_clock->schedule(delayMs, [this, fire = std::move(fire)] {
        m_id = 0;
        fire();
    });
}

void Timer::startRepeating(qint64 intervalMs, std::function<void()> tick)
{
    cancel();
    m_clock = &appClock();
    // One timer of the clock for all the ticks, not a new one for each.
    m_id = m_clock->scheduleRepeating(intervalMs, std::move(tick));
}

void Timer::cancel()
{
    if (m_id && m_clock && Clock::isAlive(m_clock))
        m_clock->cancel(m_id);
    m_id = 0;
}

void runAfter(QObject* guard, qint64 delayMs, std::function<void()> action)
{
    appClock().schedule(delayMs, [guard = QPointer<QObject>(guard), hasGuard = guard != nullptr,
                               action = std::move(action)] {
        if (hasGuard && !guard)
            return;
        action();
    });
}
