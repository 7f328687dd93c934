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
    Json j = JsonWrite::object(3);
    JsonWrite::add(j, "ret", JsonWrite::of(ret));
    JsonWrite::add(j, "msg", JsonWrite::of(msg));
    JsonWrite::add(j, "data", JsonWrite::records(data));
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
