#pragma once
// Key-value settings in keyValueBox; values of any kind, read by each reader as its own kind.
#include "manager/database/box/box.h"

#include <optional>

class HiveKeyValueEx {
public:
    explicit HiveKeyValueEx(hive::Box& box)
        : m_box(box)
    {
    }
    // Also true when the stored value is null.
    bool hasValue(const QString& key) const { return m_box.contains(key); }
    std::optional<hive::HiveValue> getValue(const QString& key) const { return m_box.get(key); }
    bool addKeyValue(const QString& key, const hive::HiveValue& value);

private:
    hive::Box& m_box;
};
