#include "common/clock/timer.h"

void Timer::startOnce(qint64 delayMs, std::function<void()> fire)
{
    cancel();
    m_repeating = false;
    m_interval = delayMs;
    m_callback = std::make_shared<std::function<void()>>(std::move(fire));
    scheduleNext();
}

void Timer::startRepeating(qint64 intervalMs, std::function<void()> tick)
{
    cancel();
    m_repeating = true;
    m_interval = intervalMs;
    m_callback = std::make_shared<std::function<void()>>(std::move(tick));
    scheduleNext();
}

void Timer::scheduleNext()
{
    m_clock = &appClock();
    m_id = m_clock->schedule(m_interval, [this, callback = m_callback] {
        m_id = 0;
        if (m_repeating)
            scheduleNext();
        // The callback may destroy or restart this timer; it runs from its own copy.
        (*callback)();
    });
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
