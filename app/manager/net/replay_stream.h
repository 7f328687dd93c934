#pragma once
// A stream that keeps its latest value and hands it first to every new listener.
#include "shared/state/subscription.h"

#include <functional>
#include <map>
#include <memory>

template <typename T>
class ReplayStream {
public:
    explicit ReplayStream(T seed) : m_state(std::make_shared<State>(State{std::move(seed), {}, 0})) {}

    const T& value() const { return m_state->value; }

    void add(T value)
    {
        m_state->value = std::move(value);
        // Listeners may unsubscribe while being told.
        const auto listeners = m_state->listeners;
        for (const auto& [id, listener] : listeners) {
            if (m_state->listeners.count(id))
                listener(m_state->value);
        }
    }

    // Calls `listener` with the latest value at once, then with every later one.
    state::Subscription listen(std::function<void(const T&)> listener)
    {
        const quint64 id = ++m_state->nextId;
        m_state->listeners.emplace(id, listener);
        listener(m_state->value);
        return state::Subscription([weak = std::weak_ptr<State>(m_state), id] {
            if (auto alive = weak.lock())
                alive->listeners.erase(id);
        });
    }

private:
    struct State {
        T value;
        std::map<quint64, std::function<void(const T&)>> listeners;
        quint64 nextId;
    };
    std::shared_ptr<State> m_state;
};
