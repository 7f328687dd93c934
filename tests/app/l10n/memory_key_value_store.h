/*
 * Holds settings in a hash for as long as the object lives; a second write to a key replaces the
 * first.
 */
#pragma once
// An in-memory settings store for the language tests.
#include "l10n/key_value_store.h"

#include <QHash>

class MemoryKeyValueStore : public KeyValueStore {
public:
    bool hasValue(const QString& key) const override { return m_values.contains(key); }
    std::optional<QVariant> getValue(const QString& key) const override
    {
        // A missing key gives nullopt, while a stored invalid QVariant still counts as present.
        auto it = m_values.constFind(key);
        return it == m_values.constEnd() ? std::nullopt : std::optional<QVariant>(*it);
    }
    void addKeyValue(const QString& key, const QVariant& value) override { m_values.insert(key, value); }

private:
    QHash<QString, QVariant> m_values;
};
