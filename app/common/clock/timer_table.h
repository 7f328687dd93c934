#pragma once
// The pending timers of a clock, ordered by due time: both the real clock and the test clock keep
// their timers here, so adding, cancelling and taking the next one cost O(log n) however many
// are pending.
#include "common/clock/clock.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

class TimerTable {
public:
    using Callback = std::shared_ptr<const std::function<void()>>;

    // A timer due at `due`; a repeating one (`repeatMs` > 0) comes back every repeatMs until it
    // is cancelled. Ids grow, so timers due at the same moment fire in the order they were added.
    Clock::TimerId add(qint64 due, qint64 repeatMs, std::function<void()> fire);
    // Cancelling an id that fired or was cancelled already does nothing.
    void cancel(Clock::TimerId id);

    std::optional<qint64> earliestDue() const;
    size_t size() const { return m_dueOf.size(); }
    // The id the next timer added will get.
    Clock::TimerId nextId() const { return m_nextId; }

    struct Due {
        qint64 at;
        Callback fire;
    };
    // Takes the earliest timer due at or before `time`, among those whose id is below `below`.
    // A repeating timer stays in the table at its next due time, keeping its id; when that time
    // has passed already (`now` is late), the ticks it missed are skipped.
    std::optional<Due> takeDue(qint64 time, Clock::TimerId below, qint64 now);

private:
    struct Entry {
        Callback fire;
        qint64 repeatMs;
    };
    Clock::TimerId m_nextId = 1;
    // (due time, id) → timer; the id keeps the order of timers due at the same moment.
    std::map<std::pair<qint64, Clock::TimerId>, Entry> m_timers;
    // id → due time of each pending timer, so a cancel finds its timer without a walk over all.
    std::unordered_map<Clock::TimerId, qint64> m_dueOf;
};
