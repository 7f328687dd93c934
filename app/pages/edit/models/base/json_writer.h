#pragma once
// Building JSON values from record fields: texts as UTF-8, absent values as null, lists as arrays.
#include "pages/edit/models/base/json_reader.h"

#include <QList>
#include <QString>

#include <optional>

namespace JsonWrite {

// A record's object, written field after field in the record's own order, each key once.
// Json's operator[] would first look for the key among the fields written so far: at every field
// of each of the thousand elements an undo step writes.
inline Json object(size_t fields)
{
    Json j = Json::object();
    j.get_ref<Json::object_t&>().reserve(fields);
    return j;
}

inline void add(Json& object, const char* key, Json value)
{
    auto& fields = object.get_ref<Json::object_t&>();
    Q_ASSERT(fields.find(key) == fields.end());
    fields.emplace_back(key, std::move(value));
}

inline Json of(const QString& text) { return JsonText::utf8(text); }
inline Json of(double value) { return value; }
inline Json of(qint64 value) { return value; }
inline Json of(int value) { return value; }
inline Json of(bool value) { return value; }

template <class T>
Json of(const std::optional<T>& value)
{
    return value ? of(*value) : Json(nullptr);
}

template <class T>
Json of(const QList<T>& list)
{
    Json array = Json::array();
    for (const T& item : list)
        array.push_back(of(item));
    return array;
}

// A list of records, each written by its own toJson().
template <class T>
Json records(const QList<T>& list)
{
    Json array = Json::array();
    for (const T& item : list)
        array.push_back(item.toJson());
    return array;
}

} // namespace JsonWrite

namespace JsonRead {

// An array of objects under `key`, each read by T::fromJson; missing or null gives an empty list
// unless the key is required.
template <class T>
QList<T> records(const JsonReader& reader, const char* key, bool required = false)
{
    const Json* value = required ? &reader.require(key) : reader.find(key);
    QList<T> list;
    if (!value)
        return list;
    reader.requireArray(*value, key);
    list.reserve(qsizetype(value->size()));
    for (const Json& item : *value)
        list.append(JsonText::take(T::fromJson(item)));
    return list;
}

} // namespace JsonRead
