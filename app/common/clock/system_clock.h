#pragma once
// The real clock: wall time and Qt timers on the UI thread's event loop.
#include "common/clock/clock.h"

#include <QHash>

#include <limits>

class QTimer;

class SystemClock : public Clock {
public:
    // A Qt timer counts at most `longestStepMs` (its int milliseconds, about 24.8 days): a longer
    // delay runs in steps of at most that.
    explicit SystemClock(qint64 longestStepMs = std::numeric_limits<int>::max());
    ~SystemClock() override;
    qint64 nowMs() const override;
    TimerId schedule(qint64 delayMs, std::function<void()> fire) override;
    void cancel(TimerId id) override;

private:
    QHash<TimerId, QTimer*> m_timers;
    TimerId m_nextId = 1;
    qint64 m_longestStep;
};
