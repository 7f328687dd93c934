#pragma once
// The settings store as the language choice needs it: read and write one value by key.
// The app's key-value database implements it; tests use an in-memory one.
#include <QString>
#include <QVariant>

#include <optional>

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual bool hasValue(const QString& key) const = 0;
    // The value as it was written, or nothing when the key is absent.
    virtual std::optional<QVariant> getValue(const QString& key) const = 0;
    // Visible to reads at once; the write to disk may complete later.
    virtual void addKeyValue(const QString& key, const QVariant& value) = 0;
};
