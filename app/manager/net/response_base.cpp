#include "manager/net/response_base.h"

namespace response {

ResponseBase<Json> envelope(const QString& text)
{
    Json root = json_read::parseObject(text);
    ResponseBase<Json> result;
    result.ret = json_read::requireInt(root, "ret");
    result.msg = json_read::requireString(root, "msg");
    auto it = root.find("data");
    result.data = it == root.end() ? Json() : std::move(*it);
    return result;
}

qint64 asInt(const Json& value)
{
    return json_read::toInt(value, "data");
}

bool asBool(const Json& value)
{
    if (!value.is_boolean())
        throw json_read::FormatError("key \"data\": expected a flag");
    return value.get<bool>();
}

QString asString(const Json& value)
{
    if (!value.is_string())
        throw json_read::FormatError("key \"data\": expected a text");
    return json_read::str(value.get<std::string>());
}

} // namespace response
