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
    Json j = JsonWrite::object(5);
    JsonWrite::add(j, "id", JsonWrite::of(id));
    JsonWrite::add(j, "image", JsonWrite::of(image));
    JsonWrite::add(j, "typeIds", JsonWrite::of(typeIds));
    JsonWrite::add(j, "isFrame", JsonWrite::of(isFrame));
    JsonWrite::add(j, "localAddHistotyTime", JsonWrite::of(localAddHistotyTime));
    return j;
}

ModelResult<ResourceItem> ResourceItem::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readResourceItem(json); });
}
