#pragma once
// What every record shares: copy-with, a hash over every field in declared order and the text
// form for logs ("Name(field: value, ...)"), all driven by the record's fields() list.
#include "pages/edit/models/base/json_reader.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

template <class T>
struct NamedField {
    const char* name;
    const T& value;
};
template <class T>
NamedField(const char*, const T&) -> NamedField<T>;

// An optional value of a record's own type (a cell's merged text is a cell), shared when copied
// and compared by value.
template <class T>
class OptionalBox {
public:
    OptionalBox() = default;
    OptionalBox(std::nullopt_t) {}
    OptionalBox(T value) : m_value(std::make_shared<const T>(std::move(value))) {}

    bool has_value() const { return bool(m_value); }
    explicit operator bool() const { return has_value(); }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return m_value.get(); }

    bool operator==(const OptionalBox& other) const
    {
        if (!m_value || !other.m_value)
            return !m_value == !other.m_value;
        return m_value == other.m_value || *m_value == *other.m_value;
    }

private:
    std::shared_ptr<const T> m_value;
};

namespace RecordSupport {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsOptional<OptionalBox<T>> : std::true_type {};
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<QList<T>> : std::true_type {};

inline size_t combine(size_t seed, size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// A new random UUID version 4: 36 lower-case hexadecimal characters with hyphens.
QString newUUID();

// Shortest text that reads back to the same value, with a fraction part (50.0).
QString realText(double value);

template <class T>
size_t hashOf(const T& value)
{
    if constexpr (std::is_same_v<T, double>) {
        return qHash(value == 0.0 ? 0.0 : value, 0);
    } else if constexpr (IsOptional<T>::value) {
        return value ? combine(1, hashOf(*value)) : 0;
    } else if constexpr (IsList<T>::value) {
        size_t seed = size_t(value.size());
        for (const auto& item : value)
            seed = combine(seed, hashOf(item));
        return seed;
    } else if constexpr (std::is_same_v<T, Json>) {
        return qHash(JsonText::encode(value), 0);
    } else {
        return qHash(value, 0);
    }
}

template <class T>
QString textOf(const T& value)
{
    if constexpr (std::is_same_v<T, double>) {
        return realText(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_integral_v<T>) {
        return QString::number(value);
    } else if constexpr (std::is_same_v<T, QString>) {
        return value;
    } else if constexpr (IsOptional<T>::value) {
        return value ? textOf(*value) : QStringLiteral("null");
    } else if constexpr (IsList<T>::value) {
        QStringList items;
        items.reserve(value.size());
        for (const auto& item : value)
            items.append(textOf(item));
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    } else if constexpr (std::is_same_v<T, Json>) {
        return JsonText::encode(value);
    } else if constexpr (std::is_enum_v<T>) {
        return QString::number(static_cast<int>(value));
    } else {
        return value.toString();
    }
}

template <class Tuple>
size_t hashFields(const Tuple& fields, size_t seed)
{
    std::apply([&seed](const auto&... field) { ((seed = combine(seed, hashOf(field.value))), ...); }, fields);
    return seed;
}

template <class Tuple>
bool fieldsEqual(const Tuple& a, const Tuple& b)
{
    return std::apply([&b](const auto&... fa) {
        return std::apply([&](const auto&... fb) { return ((fa.value == fb.value) && ...); }, b);
    }, a);
}

template <class Tuple>
QString recordText(const char* className, const Tuple& fields)
{
    QString text = QLatin1String(className) + QLatin1Char('(');
    bool first = true;
    std::apply([&](const auto&... field) {
        ((text += (first ? QString() : QStringLiteral(", ")) + QLatin1String(field.name) + QStringLiteral(": ") + textOf(field.value),
          first = false),
         ...);
    }, fields);
    return text + QLatin1Char(')');
}

} // namespace RecordSupport

// A copy of `value` with the fields that `change` sets; every other field keeps its value.
template <class T, class F>
T copyWith(const T& value, F&& change)
{
    T copy = value;
    std::forward<F>(change)(copy);
    return copy;
}

// Declares equality, hash and text form of a record whose fields() lists every field.
//
// fields(), toString() and qHash() are templates of no use of their own: a plain inline member
// is compiled in every source that includes its record, and a tuple of twenty fields and the
// folds over it cost a tenth of the compile time of most sources. As templates they are compiled
// only where they are called. A record declares its list as `template <int = 0> auto fields() const`.
#define QV_RECORD_MEMBERS(Type)                                                                  \
    bool operator==(const Type&) const = default;                                                \
    template <int = 0>                                                                           \
    QString toString() const { return RecordSupport::recordText(#Type, fields()); }              \
    template <int = 0>                                                                           \
    friend size_t qHash(const Type& record, size_t seed = 0) { return RecordSupport::hashFields(record.fields(), seed); }
