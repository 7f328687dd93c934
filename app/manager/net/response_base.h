#pragma once
// The service's reply envelope {ret, msg, data}, its paged payload {total, pageCount, rows},
// and the readers that turn a reply text into them. Readers raise ModelReadError when the
// text does not fit; operations turn it into their result at their edge.
#include "pages/edit/models/base/json_reader.h"

#include <QList>
#include <QString>

#include <optional>

template <typename T>
struct ResponseBase {
    qint64 ret = 0;
    QString msg;
    std::optional<T> data;
    bool operator==(const ResponseBase&) const = default;
};

template <typename T>
struct RowDataModel {
    qint64 total = 0;
    qint64 pageCount = 0;
    QList<T> rows;
    bool operator==(const RowDataModel&) const = default;
};

namespace response {

// The envelope with its payload left as JSON (null when absent); data is always set.
ResponseBase<Json> envelope(const QString& text);

// Payload converters for the plain kinds; each raises on another JSON type.
qint64 asInt(const Json& value);
bool asBool(const Json& value);
QString asString(const Json& value);

// An absent or null payload gives none; anything else goes through `convert`.
template <typename T, typename Convert>
ResponseBase<T> decode(const QString& text, Convert convert)
{
    ResponseBase<Json> raw = envelope(text);
    ResponseBase<T> result{raw.ret, raw.msg, std::nullopt};
    if (!raw.data->is_null())
        result.data = convert(*raw.data);
    return result;
}

// The payload must be a list; each item goes through `convert`, in order.
template <typename T, typename Convert>
ResponseBase<QList<T>> listDecode(const QString& text, Convert convert)
{
    ResponseBase<Json> raw = envelope(text);
    const Json& items = *raw.data;
    if (!items.is_array())
        throw ModelReadError({ModelError::Kind::type, QStringLiteral("ResponseBase: \"data\" must be an array")});
    QList<T> list;
    list.reserve(qsizetype(items.size()));
    for (const Json& item : items)
        list.append(convert(item));
    return {raw.ret, raw.msg, std::move(list)};
}

// The payload must be an object whose "rows" is a list; each row goes through `convert`.
template <typename T, typename Convert>
ResponseBase<RowDataModel<T>> rowDataDecode(const QString& text, Convert convert)
{
    ResponseBase<Json> raw = envelope(text);
    const JsonReader page(*raw.data, "RowDataModel");
    RowDataModel<T> rows{page.requiredInteger("total"), page.requiredInteger("pageCount"), {}};
    for (const Json& row : page.requireArray(page.require("rows"), "rows"))
        rows.rows.append(convert(row));
    return {raw.ret, raw.msg, std::move(rows)};
}

// The payload of an envelope whose payload the operation cannot do without.
template <typename T>
T requireData(ResponseBase<T> reply)
{
    if (!reply.data)
        throw ModelReadError({ModelError::Kind::type, QStringLiteral("ResponseBase: \"data\" is required")});
    return std::move(*reply.data);
}

// A record reader's result as a value, or its error raised again.
template <typename T>
T take(ModelResult<T> result)
{
    return JsonText::take(std::move(result));
}

} // namespace response
