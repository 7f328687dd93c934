#pragma once
// A task repeated at a fixed interval until a deadline or until cancelled.
#include "common/clock/timer.h"

#include <functional>
#include <memory>
#include <vector>

class LoopTask {
public:
    LoopTask(qint64 intervalMs, qint64 totalMs, std::function<void()> onFinish = {});

    // Ignored while running. Ticks do not wait for each other.
    void start(std::function<void()> task);
    // Ends the loop (may run more than once; onFinish runs each time).
    void cancel();
    // Runs `callback` at the next end, whether registered before or after start().
    void done(std::function<void()> callback);

    bool running() const { return m_running; }
    bool finished() const { return m_finished; }

private:
    qint64 m_interval;
    qint64 m_total;
    std::function<void()> m_task;
    std::function<void()> m_onFinish;
    std::vector<std::function<void()>> m_doneWaiters;
    Timer m_loopTimer;
    Timer m_deadlineTimer;
    bool m_running = false;
    bool m_finished = false;
};
