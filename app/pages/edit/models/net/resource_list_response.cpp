#include "pages/edit/models/net/resource_list_response.h"

namespace {

ResourceListResponse readResourceListResponse(const Json& json)
{
    const JsonReader r(json, "ResourceListResponse");
    ResourceListResponse m;
    m.ret = r.requiredInteger("ret");
    m.msg = r.requiredText("msg");
    m.data = JsonText::take(ResourceData::fromJson(r.require("data")));
    return m;
}

} // namespace

Json ResourceListResponse::toJson() const
{
    Json j = Json::object();
    j["ret"] = JsonWrite::of(ret);
    j["msg"] = JsonWrite::of(msg);
    j["data"] = data.toJson();
    return j;
}

ModelResult<ResourceListResponse> ResourceListResponse::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readResourceListResponse(json); });
}

ModelResult<ResourceListResponse> resourceListResponseFromJson(const QString& text)
{
    return JsonText::catching([&] { return readResourceListResponse(JsonText::parseObject(text, "ResourceListResponse")); });
}
