#pragma once
// The one clock behind every delay and timer of the app. Code asks appClock() for the time and
// schedules through Timer (timer.h); tests install a fake clock with setAppClock() and advance
// it instead of sleeping.
#include <QtGlobal>

#include <functional>

class Clock {
public:
    using TimerId = quint64;

    Clock();
    virtual ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    // False once the clock is destroyed: timers that outlive their clock (a request still
    // under way while the program ends, after a test's fake clock) then cancel nothing.
    static bool isAlive(const Clock* clock);
    // Milliseconds since the epoch. The real clock reads the wall once and then counts on a
    // monotonic clock, so that a change of the system's time moves no delay and no duration.
    virtual qint64 nowMs() const = 0;
    // Calls `fire` once, on the UI thread, after delayMs (0 or less: at the next turn).
    virtual TimerId schedule(qint64 delayMs, std::function<void()> fire) = 0;
    // Calls `tick` every intervalMs (at least 1) until the id is cancelled, as one timer.
    virtual TimerId scheduleRepeating(qint64 intervalMs, std::function<void()> tick) = 0;
    // Cancelling an id that fired or was cancelled already does nothing.
    virtual void cancel(TimerId id) = 0;
};

Clock& appClock();
// Installs a clock (not owned); nullptr restores the system clock.
void setAppClock(Clock* clock);
