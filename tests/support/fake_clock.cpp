#include "support/fake_clock.h"

FakeClock::FakeClock(qint64 startMs)
    : m_now(startMs)
{
    setAppClock(this);
}

FakeClock::~FakeClock()
{
    setAppClock(nullptr);
}

Clock::TimerId FakeClock::schedule(qint64 delayMs, std::function<void()> fire)
{
    const TimerId id = m_nextId++;
    m_timers.emplace(std::make_pair(m_now + std::max<qint64>(0, delayMs), id), std::move(fire));
    return id;
}

void FakeClock::cancel(TimerId id)
{
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->first.second == id) {
            m_timers.erase(it);
            return;
        }
    }
}

void FakeClock::advance(qint64 ms)
{
    const qint64 target = m_now + ms;
    while (!m_timers.empty() && m_timers.begin()->first.first <= target) {
        auto node = m_timers.extract(m_timers.begin());
        m_now = node.key().first;
        node.mapped()();
    }
    m_now = target;
}
