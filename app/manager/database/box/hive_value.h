#pragma once
// One value of a box: every kind the database file can hold, records included. Records are
// shared immutable values of a registered record kind.
#include "manager/database/box/hive_key.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <typeindex>
#include <variant>
#include <vector>

namespace hive {

class HiveValue;

struct ValueList {
    std::vector<HiveValue> items;
    bool operator==(const ValueList& other) const;
};
// A set of values of no declared kind, in insertion order.
struct ValueSet {
    std::vector<HiveValue> items;
    bool operator==(const ValueSet& other) const;
};
struct MapEntry;
// A map in insertion order. Its special members are defined below MapEntry: a vector's
// destructor needs the element type complete.
struct ValueMap {
    std::vector<MapEntry> entries;
    ValueMap();
    ValueMap(const ValueMap&);
    ValueMap(ValueMap&&) noexcept;
    ValueMap& operator=(const ValueMap&);
    ValueMap& operator=(ValueMap&&) noexcept;
    ~ValueMap();
    bool operator==(const ValueMap& other) const;
};
struct IntSet {
    QList<qint64> items;
    bool operator==(const IntSet&) const = default;
};
struct DoubleSet {
    QList<double> items;
    bool operator==(const DoubleSet&) const = default;
};
struct TextSet {
    QStringList items;
    bool operator==(const TextSet&) const = default;
};
// Keys of entries of another box; read from old files, never made by the program.
struct ReferenceList {
    QByteArray boxName;
    std::vector<HiveKey> keys;
    bool operator==(const ReferenceList&) const = default;
};
// Milliseconds since the epoch; `withoutZone` marks a time read from the zone-less form, which
// is written in that form again.
struct DateTime {
    qint64 msSinceEpoch = 0;
    bool isUtc = false;
    bool withoutZone = false;
    bool operator==(const DateTime&) const = default;
};
// An arbitrary-precision integer in decimal digits, with a leading minus sign when negative.
struct BigInt {
    QByteArray digits;
    bool operator==(const BigInt&) const = default;
};
struct Duration {
    qint64 ms = 0;
    bool operator==(const Duration&) const = default;
};
using RecordEqual = bool (*)(const void*, const void*);
template <typename T>
bool recordEqual(const void* a, const void* b)
{
    return *static_cast<const T*>(a) == *static_cast<const T*>(b);
}

struct Record {
    std::type_index kind = typeid(void);
    std::shared_ptr<const void> data;
    RecordEqual equal = nullptr;
    bool operator==(const Record& other) const
    {
        return kind == other.kind && (data == other.data || equal(data.get(), other.data.get()));
    }
};

class HiveValue {
public:
    using Variant = std::variant<std::monostate, qint64, double, bool, QString, QByteArray, QList<qint64>,
                                 QList<double>, QList<bool>, QStringList, ValueList, ValueMap, ReferenceList,
                                 IntSet, DoubleSet, TextSet, ValueSet, DateTime, BigInt, Duration, Record>;

    HiveValue() = default;
    template <typename T, typename = std::enable_if_t<!std::is_same_v<std::decay_t<T>, HiveValue>
                                                      && std::is_constructible_v<Variant, T&&>>>
    HiveValue(T&& value)
        : m_value(std::forward<T>(value))
    {
    }
    HiveValue(int value)
        : m_value(qint64(value))
    {
    }
    HiveValue(const char* text)
        : m_value(QString::fromUtf8(text))
    {
    }

    template <typename T>
    static HiveValue record(T value)
    {
        Record r;
        r.kind = typeid(T);
        r.data = std::make_shared<const T>(std::move(value));
        r.equal = &recordEqual<T>;
        return HiveValue(std::move(r));
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    template <typename T>
    bool is() const
    {
        return std::holds_alternative<T>(m_value);
    }
    // The alternative, or nullptr when the value holds another kind.
    template <typename T>
    const T* get() const
    {
        return std::get_if<T>(&m_value);
    }
    // The record of kind T, or nullptr.
    template <typename T>
    const T* recordAs() const
    {
        const Record* r = std::get_if<Record>(&m_value);
        return r && r->kind == typeid(T) ? static_cast<const T*>(r->data.get()) : nullptr;
    }
    const Variant& variant() const { return m_value; }

    bool operator==(const HiveValue& other) const { return m_value == other.m_value; }

private:
    Variant m_value;
};

struct MapEntry {
    HiveValue key;
    HiveValue value;
    bool operator==(const MapEntry&) const = default;
};

inline ValueMap::ValueMap() = default;
inline ValueMap::ValueMap(const ValueMap&) = default;
inline ValueMap::ValueMap(ValueMap&&) noexcept = default;
inline ValueMap& ValueMap::operator=(const ValueMap&) = default;
inline ValueMap& ValueMap::operator=(ValueMap&&) noexcept = default;
inline ValueMap::~ValueMap() = default;

} // namespace hive
