#pragma once
// A guard for a call that may never return (an endless loop on the UI thread): when the guard
// is still armed after `limitMs` of real time, it names what was running and ends the process,
// so the test fails with that name instead of hanging until the harness kills it.
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

class WallDeadline {
public:
    WallDeadline(int limitMs, QString what);
    ~WallDeadline();
    WallDeadline(const WallDeadline&) = delete;
    WallDeadline& operator=(const WallDeadline&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_returned = false;
    std::thread m_watch;
};
