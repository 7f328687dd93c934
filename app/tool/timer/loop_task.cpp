/*
 * Pairs a repeating timer with a one-shot deadline; the deadline and an outside caller both end
 * the loop through cancel().
 */
#include "tool/timer/loop_task.h"

LoopTask::LoopTask(qint64 intervalMs, qint64 totalMs, std::function<void()> onFinish)
    : m_interval(intervalMs)
    , m_total(totalMs)
    , m_onFinish(std::move(onFinish))
{
}

void LoopTask::start(std::function<void()> task)
{
    if (m_running)
        return;
    m_task = std::move(task);
    m_running = true;
    m_loopTimer.startRepeating(m_interval, [this] {
        if (m_task)
            m_task();
    });
    m_deadlineTimer.startOnce(m_total, [this] { cancel(); });
}

void LoopTask::cancel()
{
    m_loopTimer.cancel();
    m_deadlineTimer.cancel();
    // Cleared before the callbacks run, so one of them may call start() again.
    m_running = false;
    // Moved out first, so a waiter that calls done() registers for the next end and does not
    // change the list being walked.
    auto waiters = std::move(m_doneWaiters);
    m_doneWaiters.clear();
    m_finished = true;
    for (auto& waiter : waiters)
        waiter();
    if (m_onFinish)
        m_onFinish();
}

void LoopTask::done(std::function<void()> callback)
{
    m_doneWaiters.push_back(std::move(callback));
}
