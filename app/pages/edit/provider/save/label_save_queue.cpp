/*
 * Runs jobs one at a time in order of arrival, each job's `finished` callback starting the next.
 */
#include "pages/edit/provider/save/label_save_queue.h"

#include <memory>
#include <utility>

void LabelSaveQueue::enqueue(Job job)
{
    m_jobs.push_back(std::move(job));
    if (!m_running)
        runNext();
}

void LabelSaveQueue::runNext()
{
    if (m_jobs.empty()) {
        m_running = false;
        return;
    }
    m_running = true;
    Job job = std::move(m_jobs.front());
    // Taken out before it runs, because a job that finishes at once re-enters runNext().
    m_jobs.pop_front();
    auto done = std::make_shared<bool>(false);
    job([this, done] {
        // A repeated call would otherwise start a second job beside the running one.
        if (*done)
            return;
        *done = true;
        runNext();
    });
}

LabelSaveQueue& labelSaveQueue()
{
    static LabelSaveQueue queue;
    return queue;
}
