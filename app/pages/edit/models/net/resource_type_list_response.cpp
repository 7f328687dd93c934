#include "pages/edit/models/net/resource_type_list_response.h"

namespace {

ResourceTypeListResponse readResourceTypeListResponse(const Json& json)
{
    const JsonReader r(json, "ResourceTypeListResponse");
    ResourceTypeListResponse m;
    m.ret = r.requiredInteger("ret");
    m.msg = r.requiredText("msg");
    m.data = JsonRead::records<ResourceType>(r, "data", true);
    return m;
}

} // namespace

Json ResourceTypeListResponse::toJson() const
{
    Json j = Json::object();
    j["ret"] = JsonWrite::of(ret);
    j["msg"] = JsonWrite::of(msg);
    j["data"] = JsonWrite::records(data);
    return j;
}

ModelResult<ResourceTypeListResponse> ResourceTypeListResponse::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readResourceTypeListResponse(json); });
}

ModelResult<ResourceTypeListResponse> resourceTypeListResponseFromJson(const QString& text)
{
    return JsonText::catching([&] { return readResourceTypeListResponse(JsonText::parseObject(text, "ResourceTypeListResponse")); });
}
