/*
 * A watching thread sleeps until the destructor sets m_returned or the time runs out.
 */
#include "support/wall_deadline.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

WallDeadline::WallDeadline(int limitMs, QString what)
{
    m_watch = std::thread([this, limitMs, what = what.toStdString()] {
        std::unique_lock lock(m_mutex);
        // The predicate also covers a destructor that notifies before this wait begins.
        if (m_done.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return m_returned; }))
            return;
        std::fprintf(stderr, "FAILED: %s did not return within %d ms of real time\n", what.c_str(), limitMs);
        std::fflush(stderr);
        // Skips destructors and exit handlers, which could wait on the stuck thread.
        std::_Exit(3);
    });
}

WallDeadline::~WallDeadline()
{
    {
        std::lock_guard lock(m_mutex);
        m_returned = true;
    }
    m_done.notify_one();
    m_watch.join();
}
