/*
 * Wraps a release callback that ends a registration and runs it when its holder is reset,
 * overwritten or destroyed. A move hands the callback on and leaves the source inactive, so one
 * registration keeps one holder.
 */
#pragma once
// A watcher's registration with a state holder; destroying (or resetting) it stops watching.
#include <functional>
#include <utility>

namespace state {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> release) : m_release(std::move(release)) {}
    Subscription(Subscription&& other) noexcept : m_release(std::exchange(other.m_release, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_release = std::exchange(other.m_release, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset()
    {
        // The member is emptied before the call, so a release that leads back into reset() finds
        // nothing to run twice.
        if (auto release = std::exchange(m_release, nullptr))
            release();
    }
    bool active() const { return bool(m_release); }

private:
    std::function<void()> m_release;
};

} // namespace state
