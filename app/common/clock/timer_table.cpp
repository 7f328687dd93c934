#include "common/clock/timer_table.h"

Clock::TimerId TimerTable::add(qint64 due, qint64 repeatMs, std::function<void()> fire)
{
    const Clock::TimerId id = m_next++;
    const Key key{due, id};
    m_timers.emplace(key, Entry{id, std::make_shared<const std::function<void()>>(std::move(fire)), repeatMs});
    m_dueOf.emplace(id, key);
    return id;
}

void TimerTable::cancel(Clock::TimerId id)
{
    const auto key = m_dueOf.find(id);
    if (key == m_dueOf.end())
        return;
    m_timers.erase(key->second);
    m_dueOf.erase(key);
}

std::optional<qint64> TimerTable::earliestDue() const
{
    if (m_timers.empty())
        return std::nullopt;
    return m_timers.begin()->first.first;
}

std::optional<TimerTable::Due> TimerTable::takeDue(qint64 time, Clock::TimerId below, qint64 now)
{
    if (m_timers.empty())
        return std::nullopt;
    const auto first = m_timers.begin();
    const auto [at, turn] = first->first;
    // Timers due at the same moment are ordered by turn, and a timer added later is never due
    // before one added earlier at the same moment: the first one decides for all.
    if (at > time || turn >= below)
        return std::nullopt;
    auto node = m_timers.extract(first);
    const Clock::TimerId id = node.mapped().id;
    Due due{at, node.mapped().fire};
    if (const qint64 repeat = node.mapped().repeatMs; repeat > 0) {
        qint64 next = at + repeat;
        if (next <= now)
            next = now + repeat;
        node.key() = Key{next, m_next++};
        m_dueOf[id] = node.key();
        m_timers.insert(std::move(node));
    } else {
        m_dueOf.erase(id);
    }
    return due;
}
