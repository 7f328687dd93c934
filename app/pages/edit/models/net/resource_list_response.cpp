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
    Json j = JsonWrite::object(3);
    JsonWrite::add(j, "ret", JsonWrite::of(ret));
    JsonWrite::add(j, "msg", JsonWrite::of(msg));
    JsonWrite::add(j, "data", data.toJson());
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
