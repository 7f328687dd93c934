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
    // is cancelled. Timers due at the same moment fire in the order they were added; a
    // repeating timer's next tick counts as added when it is set, after the one that fired, as
    // a Qt timer's does.
    Clock::TimerId add(qint64 due, qint64 repeatMs, std::function<void()> fire);
    // Cancelling an id that fired or was cancelled already does nothing.
    void cancel(Clock::TimerId id);

    std::optional<qint64> earliestDue() const;
    size_t size() const { return m_dueOf.size(); }
    // The turn of the next timer added (or of a repeating timer's next tick): every timer in the
    // table now has an earlier one.
    Clock::TimerId nextTurn() const { return m_next; }

    struct Due {
        qint64 at;
        Callback fire;
    };
    // Takes the earliest timer due at or before `time`, among those whose turn is below `below`.
    // A repeating timer stays in the table at its next due time, keeping its id; when that time
    // has passed already (`now` is late), the ticks it missed are skipped.
    std::optional<Due> takeDue(qint64 time, Clock::TimerId below, qint64 now);

private:
    using Key = std::pair<qint64, Clock::TimerId>; // (due time, turn)
    struct Entry {
        Clock::TimerId id;
        Callback fire;
        qint64 repeatMs;
    };
    // Ids and turns come from one count: a timer's id is the turn it was added in.
    Clock::TimerId m_next = 1;
    // (due time, turn) → timer; the turn keeps the order of timers due at the same moment.
    std::map<Key, Entry> m_timers;
    // id → key of each pending timer, so a cancel finds its timer without a walk over all.
    std::unordered_map<Clock::TimerId, Key> m_dueOf;
};
