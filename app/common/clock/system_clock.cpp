#include "common/clock/system_clock.h"

#include <QAbstractEventDispatcher>
#include <QDateTime>
#include <QTimerEvent>

#include <algorithm>
#include <limits>

// Receives the one Qt timer's events on the thread that scheduled first (the UI thread).
class SystemClock::Waker : public QObject {
public:
    explicit Waker(SystemClock& clock)
        : m_clock(clock)
    {
    }
    QBasicTimer timer;

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == timer.timerId())
            m_clock.fireDue();
    }

private:
    SystemClock& m_clock;
};

SystemClock::SystemClock(qint64 longestStepMs)
    : m_startWallMs(QDateTime::currentMSecsSinceEpoch())
    , m_longestStep(std::clamp<qint64>(longestStepMs, 1, std::numeric_limits<int>::max()))
{
    m_elapsed.start();
}

SystemClock::~SystemClock() = default;

qint64 SystemClock::nowMs() const
{
    return m_startWallMs + m_elapsed.elapsed();
}

Clock::TimerId SystemClock::schedule(qint64 delayMs, std::function<void()> fire)
{
    const TimerId id = m_table.add(nowMs() + std::max<qint64>(0, delayMs), 0, std::move(fire));
    arm();
    return id;
}

Clock::TimerId SystemClock::scheduleRepeating(qint64 intervalMs, std::function<void()> tick)
{
    const qint64 interval = std::max<qint64>(1, intervalMs);
    const TimerId id = m_table.add(nowMs() + interval, interval, std::move(tick));
    arm();
    return id;
}

void SystemClock::cancel(TimerId id)
{
    m_table.cancel(id);
    // The Qt timer stays armed for a cancelled earliest timer: it wakes once for nothing, which
    // costs less than re-arming on every cancel.
    if (m_table.size() == 0 && !m_firing)
        stop();
}

int SystemClock::qtTimerCount() const
{
    return m_waker ? int(QAbstractEventDispatcher::instance(m_waker->thread())->registeredTimers(m_waker.get()).size()) : 0;
}

void SystemClock::fireDue()
{
    m_firing = true;
    // The timers due now that were pending when the turn began; those they schedule, even at
    // 0 ms, wait for the next turn of the event loop, as a Qt timer of 0 ms does.
    const qint64 now = nowMs();
    const TimerId below = m_table.nextTurn();
    while (const auto due = m_table.takeDue(now, below, now))
        (*due->fire)();
    m_firing = false;
    // The Qt timer goes on at its interval, skipping the ticks it was late for, as the table
    // does with a repeating timer: when that is the next due time, it stays as it is.
    qint64 next = m_armedFor.value_or(now) + m_armedIntervalMs;
    if (next <= now)
        next = now + m_armedIntervalMs;
    m_armedFor = next;
    const std::optional<qint64> earliest = m_table.earliestDue();
    if (!earliest)
        stop();
    else if (*earliest != next)
        start(*earliest);
}

void SystemClock::arm()
{
    if (m_firing)
        return;
    const std::optional<qint64> earliest = m_table.earliestDue();
    // Armed for the same time or earlier, the Qt timer wakes in time.
    if (earliest && !(m_armedFor && *m_armedFor <= *earliest))
        start(*earliest);
}

void SystemClock::start(qint64 due)
{
    if (!m_waker)
        m_waker = std::make_unique<Waker>(*this);
    // A due time past the longest count wakes the clock on the way, and it arms again from there.
    const qint64 now = nowMs();
    m_armedIntervalMs = std::clamp<qint64>(due - now, 0, m_longestStep);
    m_waker->timer.start(int(m_armedIntervalMs), Qt::PreciseTimer, m_waker.get());
    m_armedFor = now + m_armedIntervalMs;
    ++m_qtTimerStarts;
}

void SystemClock::stop()
{
    if (m_waker)
        m_waker->timer.stop();
    m_armedFor.reset();
}
