/*
 * Splits a reply text into ret, msg and a raw JSON payload, and converts plain payloads for the
 * decode templates, raising an error on a mismatch.
 */
#include "manager/net/response_base.h"

namespace response {

ResponseBase<Json> envelope(const QString& text)
{
    Json root = JsonText::parseObject(text, "ResponseBase");
    const JsonReader reader(root, "ResponseBase");
    ResponseBase<Json> result;
    result.ret = reader.requiredInteger("ret");
    result.msg = reader.requiredText("msg");
    auto it = root.find("data");
    result.data = it == root.end() ? Json() : std::move(*it);
    return result;
}

qint64 asInt(const Json& value)
{
    // Wrapping the bare value under "data" lets JsonReader check it as a named field, as
    // envelope() does with ret.
    const Json holder = Json{{"data", value}};
    return JsonReader(holder, "ResponseBase").requiredInteger("data");
}

bool asBool(const Json& value)
{
    if (!value.is_boolean())
        throw ModelReadError({ModelError::Kind::type, QStringLiteral("ResponseBase: \"data\" must be a boolean")});
    return value.get<bool>();
}

QString asString(const Json& value)
{
    const Json holder = Json{{"data", value}};
    return JsonReader(holder, "ResponseBase").requiredText("data");
}

} // namespace response
