#pragma once
// The real clock: wall time and Qt timers on the UI thread's event loop.
#include "common/clock/clock.h"

#include <QHash>

class QTimer;

class SystemClock : public Clock {
public:
    ~SystemClock() override;
    qint64 nowMs() const override;
    TimerId schedule(qint64 delayMs, std::function<void()> fire) override;
    void cancel(TimerId id) override;

private:
    QHash<TimerId, QTimer*> m_timers;
    TimerId m_nextId = 1;
};
