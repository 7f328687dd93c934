#pragma once
// The real clock: a monotonic count from the wall time at its start, and one Qt timer on the UI
// thread's event loop armed for the earliest of its pending timers.
#include "common/clock/clock.h"
#include "common/clock/timer_table.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>

#include <limits>
#include <memory>

class SystemClock : public Clock {
public:
    // A Qt timer counts at most `longestStepMs` (its int milliseconds, about 24.8 days): a longer
    // delay is waited for in steps of at most that.
    explicit SystemClock(qint64 longestStepMs = std::numeric_limits<int>::max());
    ~SystemClock() override;
    qint64 nowMs() const override;
    TimerId schedule(qint64 delayMs, std::function<void()> fire) override;
    TimerId scheduleRepeating(qint64 intervalMs, std::function<void()> tick) override;
    void cancel(TimerId id) override;

    // The Qt timers this clock holds at the moment: one while a timer is pending, else none.
    int qtTimerCount() const;
    // How often the one Qt timer was started (a repeating timer's ticks do not start it anew).
    int qtTimerStarts() const { return m_qtTimerStarts; }

private:
    class Waker;
    void fireDue();
    // Arms the Qt timer for the earliest pending timer unless it wakes in time already.
    void arm();
    void start(qint64 due);
    void stop();

    qint64 m_startWallMs;
    QElapsedTimer m_elapsed;
    TimerTable m_table;
    std::unique_ptr<Waker> m_waker;
    // The due time the Qt timer is armed for, while it is, and its interval.
    std::optional<qint64> m_armedFor;
    qint64 m_armedIntervalMs = 0;
    int m_qtTimerStarts = 0;
    qint64 m_longestStep;
    bool m_firing = false;
};
