#pragma once
// State holders: the one state mechanism of the app.
//
// A holder owns an immutable State value. It builds its first state in build() on first
// read, and changes it only by replacing the whole value (setState / update). Watchers
// registered with watch() are told of every replacement that changes the value; a view
// rebuilds itself from the new state. invalidate() throws the state away (running the
// onDispose hooks) and builds it again. Holders keyed by an argument live in a Family
// (family.h), which creates them on first use and disposes them when their last watcher
// leaves, unless the family keeps them alive.
//
//   class CounterVM : public state::Holder<int> {
//       int build() override { return 0; }
//   public:
//       void increment() { update([](int n) { return n + 1; }); }
//   };
//   auto sub = holder->watch([](const int& n) { label->setNum(n); });
#include "shared/state/subscription.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace state {

namespace detail {
template <typename T, typename = void>
struct IsEqualityComparable : std::false_type {};
template <typename T>
struct IsEqualityComparable<T, std::void_t<decltype(std::declval<const T&>() == std::declval<const T&>())>>
    : std::true_type {};
} // namespace detail

class HolderBase {
public:
    // Hooks still registered run here, when the derived parts are already gone: they may reach
    // only what they captured. A holder whose hooks reach its own members calls dispose() in its
    // own destructor (families dispose their holders before letting them go).
    virtual ~HolderBase() { runDisposeHooks(); }
    // Runs when the state is thrown away: on invalidate() and when the holder is disposed.
    void onDispose(std::function<void()> hook) { m_disposeHooks.push_back(std::move(hook)); }
    int watcherCount() const { return m_watcherCount; }
    // Ends the holder's life now (its family dropped it); later reads are a programming error.
    void dispose()
    {
        m_disposed = true;
        runDisposeHooks();
    }
    bool disposed() const { return m_disposed; }

    // Called by a family when the last watcher leaves.
    std::function<void()> whenUnwatched;

protected:
    void runDisposeHooks()
    {
        auto hooks = std::move(m_disposeHooks);
        m_disposeHooks.clear();
        for (auto& hook : hooks)
            hook();
    }
    int m_watcherCount = 0;

private:
    bool m_disposed = false;
    std::vector<std::function<void()>> m_disposeHooks;
};

template <typename S>
class Holder : public HolderBase, public std::enable_shared_from_this<Holder<S>> {
public:
    using State = S;
    using Watcher = std::function<void(const S&)>;

    const S& state()
    {
        ensureBuilt();
        return *m_state;
    }

    // Replaces the state; watchers hear of it when the value differs (or is not comparable).
    void setState(S next)
    {
        ensureBuilt();
        if constexpr (detail::IsEqualityComparable<S>::value) {
            if (*m_state == next)
                return;
        }
        m_state = std::move(next);
        notify();
    }

    template <typename F>
    void update(F&& change)
    {
        setState(change(state()));
    }

    // The watcher is called on each change, not now. The holder stays alive while watched.
    Subscription watch(Watcher watcher)
    {
        const int id = m_nextWatcherId++;
        m_watchers.emplace(id, std::move(watcher));
        ++m_watcherCount;
        std::weak_ptr<Holder<S>> weak = this->weak_from_this();
        // A holder not owned by a shared_ptr (a plain member) releases through `this`.
        Holder<S>* self = weak.expired() ? this : nullptr;
        return Subscription([weak, self, id] {
            std::shared_ptr<Holder<S>> strong = weak.lock();
            Holder<S>* holder = strong ? strong.get() : self;
            if (holder)
                holder->removeWatcher(id);
        });
    }

    // Builds the state again from scratch and tells the watchers.
    void invalidate()
    {
        runDisposeHooks();
        m_state.reset();
        ensureBuilt();
        notify();
    }

protected:
    virtual S build() = 0;

private:
    void ensureBuilt()
    {
        if (!m_state)
            m_state.emplace(build());
    }

    void notify()
    {
        // Watchers may unsubscribe while being told; call a snapshot.
        auto watchers = m_watchers;
        const S current = *m_state;
        for (auto& [id, watcher] : watchers) {
            if (m_watchers.count(id))
                watcher(current);
        }
    }

    void removeWatcher(int id)
    {
        if (m_watchers.erase(id) == 0)
            return;
        if (--m_watcherCount == 0 && whenUnwatched)
            whenUnwatched();
    }

    std::optional<S> m_state;
    std::map<int, Watcher> m_watchers;
    int m_nextWatcherId = 1;
};

} // namespace state
