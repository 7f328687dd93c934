#pragma once
// A one-shot or repeating timer on the app's clock; destroying it cancels it.
#include "common/clock/clock.h"

#include <QPointer>

#include <functional>

class Timer {
public:
    Timer() = default;
    ~Timer() { cancel(); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void startOnce(qint64 delayMs, std::function<void()> fire);
    void startRepeating(qint64 intervalMs, std::function<void()> tick);
    void cancel();
    bool isActive() const { return m_id != 0; }

private:
    Clock::TimerId m_id = 0;
    Clock* m_clock = nullptr;
};

// Runs `action` once after delayMs, unless `guard` has been destroyed by then.
void runAfter(QObject* guard, qint64 delayMs, std::function<void()> action);
