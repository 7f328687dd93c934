#include "pages/edit/models/net/resource_item.h"

namespace {

ResourceItem readResourceItem(const Json& json)
{
    const JsonReader r(json, "ResourceItem");
    ResourceItem m;
    m.id = r.requiredInteger("id");
    m.image = r.requiredText("image");
    m.typeIds = r.optionalText("typeIds");
    m.isFrame = r.boolean("isFrame", false);
    m.localAddHistotyTime = r.integer("localAddHistotyTime", 0);
    return m;
}

} // namespace

Json ResourceItem::toJson() const
{
    Json j = Json::object();
    j["id"] = JsonWrite::of(id);
    j["image"] = JsonWrite::of(image);
    j["typeIds"] = JsonWrite::of(typeIds);
    j["isFrame"] = JsonWrite::of(isFrame);
    j["localAddHistotyTime"] = JsonWrite::of(localAddHistotyTime);
    return j;
}

ModelResult<ResourceItem> ResourceItem::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readResourceItem(json); });
}
