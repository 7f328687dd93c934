#pragma once
// The language choice's settings store, kept in the key-value box of the local database.
#include "l10n/key_value_store.h"

class HiveKeyValueStore : public KeyValueStore {
public:
    bool hasValue(const QString& key) const override;
    // Texts, numbers and flags as they were written; other kinds give an empty value.
    std::optional<QVariant> getValue(const QString& key) const override;
    void addKeyValue(const QString& key, const QVariant& value) override;
};
