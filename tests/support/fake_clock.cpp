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
    const qint64 due = m_now + std::max<qint64>(0, delayMs);
    m_timers.emplace(std::make_pair(due, id), std::move(fire));
    m_dueOf.emplace(id, due);
    return id;
}

void FakeClock::cancel(TimerId id)
{
    const auto due = m_dueOf.find(id);
    if (due == m_dueOf.end())
        return;
    m_timers.erase(std::make_pair(due->second, id));
    m_dueOf.erase(due);
}

void FakeClock::advance(qint64 ms)
{
    const qint64 target = m_now + ms;
    while (!m_timers.empty() && m_timers.begin()->first.first <= target) {
        auto node = m_timers.extract(m_timers.begin());
        m_now = node.key().first;
        m_dueOf.erase(node.key().second);
        node.mapped()();
    }
    m_now = target;
}
