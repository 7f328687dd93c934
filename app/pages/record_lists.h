#pragma once
// Reading lists of records and required flags inside a record reader (raising on error).
#include "pages/edit/models/base/json_reader.h"

#include <QList>

// The list under a required key, each item read by T::fromJson.
template <class T>
QList<T> readList(const JsonReader& reader, const char* key)
{
    QList<T> list;
    for (const Json& item : reader.requireArray(reader.require(key), key))
        list.append(JsonText::take(T::fromJson(item)));
    return list;
}

// As readList, with a missing or null key giving an empty list.
template <class T>
QList<T> readOptionalList(const JsonReader& reader, const char* key)
{
    const Json* value = reader.find(key);
    return value ? readList<T>(reader, key) : QList<T>{};
}

inline bool requiredBoolean(const JsonReader& reader, const char* key)
{
    const Json& value = reader.require(key);
    if (!value.is_boolean())
        reader.fail(key, "must be true or false");
    return value.get<bool>();
}
