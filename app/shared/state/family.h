#pragma once
// Families of state holders keyed by an argument, and single holders (a family of one).
//
//   // One document holder per open label, kept until its tab closes:
//   state::Family<QString, EditTemplateViewModel> family(
//       [](const QString& uuid) { return std::make_shared<EditTemplateViewModel>(uuid); },
//       state::Lifetime::KeepAlive);
//   auto sub = family.watch(uuid, [](const auto& s) { ... });
//   family.remove(uuid);  // the tab closed
//
// AutoDispose holders are dropped when their last watcher leaves; the next read builds a
// fresh one. KeepAlive holders stay until remove() or clear().
#include "shared/state/holder.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace state {

enum class Lifetime { AutoDispose, KeepAlive };

template <typename Key, typename H, typename Hash = std::hash<Key>, typename Equal = std::equal_to<Key>>
class Family {
public:
    using Factory = std::function<std::shared_ptr<H>(const Key&)>;

    explicit Family(Factory factory, Lifetime lifetime = Lifetime::AutoDispose)
        : m_factory(std::move(factory))
        , m_lifetime(lifetime)
    {
    }
    ~Family() { clear(); }
    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;

    // The holder of `key`, created on first use.
    std::shared_ptr<H> read(const Key& key)
    {
        auto it = m_holders.find(key);
        if (it != m_holders.end())
            return it->second;
        std::shared_ptr<H> holder = m_factory(key);
        if (m_lifetime == Lifetime::AutoDispose)
            holder->whenUnwatched = [this, key] { remove(key); };
        m_holders.emplace(key, holder);
        return holder;
    }

    Subscription watch(const Key& key, typename H::Watcher watcher) { return read(key)->watch(std::move(watcher)); }

    bool contains(const Key& key) const { return m_holders.count(key) != 0; }
    size_t size() const { return m_holders.size(); }

    // Rebuilds the state of an existing holder; watchers stay and hear of it.
    void invalidate(const Key& key)
    {
        auto it = m_holders.find(key);
        if (it != m_holders.end())
            it->second->invalidate();
    }

    // Disposes the holder of `key` now; a later read builds a new one.
    void remove(const Key& key)
    {
        auto it = m_holders.find(key);
        if (it == m_holders.end())
            return;
        std::shared_ptr<H> holder = std::move(it->second);
        m_holders.erase(it);
        holder->whenUnwatched = nullptr;
        holder->dispose();
    }

    void clear()
    {
        auto holders = std::move(m_holders);
        m_holders.clear();
        for (auto& [key, holder] : holders) {
            holder->whenUnwatched = nullptr;
            holder->dispose();
        }
    }

private:
    Factory m_factory;
    Lifetime m_lifetime;
    std::unordered_map<Key, std::shared_ptr<H>, Hash, Equal> m_holders;
};

// A single process-wide holder with the same lifetimes as a family.
template <typename H>
class Single {
public:
    explicit Single(std::function<std::shared_ptr<H>()> factory, Lifetime lifetime = Lifetime::KeepAlive)
        : m_family([factory = std::move(factory)](const int&) { return factory(); }, lifetime)
    {
    }
    std::shared_ptr<H> read() { return m_family.read(0); }
    Subscription watch(typename H::Watcher watcher) { return m_family.watch(0, std::move(watcher)); }
    void invalidate() { m_family.invalidate(0); }
    void reset() { m_family.remove(0); }
    bool exists() const { return m_family.contains(0); }

private:
    Family<int, H> m_family;
};

} // namespace state
