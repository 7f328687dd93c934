#include "pages/edit/models/net/resource_type.h"

namespace {

ResourceType readResourceType(const Json& json)
{
    const JsonReader r(json, "ResourceType");
    ResourceType m;
    m.id = r.requiredInteger("id");
    m.name = r.requiredText("name");
    return m;
}

} // namespace

Json ResourceType::toJson() const
{
    Json j = JsonWrite::object(2);
    JsonWrite::add(j, "id", JsonWrite::of(id));
    JsonWrite::add(j, "name", JsonWrite::of(name));
    return j;
}

ModelResult<ResourceType> ResourceType::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readResourceType(json); });
}
