#pragma once
// Runs only the last action of a burst, `milliseconds` after it was handed in.
#include "common/clock/timer.h"

#include <functional>

class Debouncer {
public:
    explicit Debouncer(qint64 milliseconds) : m_milliseconds(milliseconds) {}
    void run(std::function<void()> action);

private:
    qint64 m_milliseconds;
    Timer m_timer;
};
