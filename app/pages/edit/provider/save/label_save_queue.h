#pragma once
// Runs label saves one after the other: a save that starts while another runs waits for it, so
// two saves of one label never write its folder or its record at the same time.
#include <deque>
#include <functional>

class LabelSaveQueue {
public:
    // A job calls `finished` exactly once, when all of its work is done.
    using Job = std::function<void(std::function<void()> finished)>;

    void enqueue(Job job);
    bool busy() const { return m_running; }

private:
    void runNext();

    std::deque<Job> m_jobs;
    bool m_running = false;
};

// Process-wide; all label saves go through it.
LabelSaveQueue& labelSaveQueue();
