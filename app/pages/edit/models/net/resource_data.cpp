#include "pages/edit/models/net/resource_data.h"

namespace {

ResourceData readResourceData(const Json& json)
{
    const JsonReader r(json, "ResourceData");
    ResourceData m;
    m.total = r.requiredInteger("total");
    m.rows = JsonRead::records<ResourceItem>(r, "rows", true);
    m.pageCount = r.requiredInteger("pageCount");
    return m;
}

} // namespace

Json ResourceData::toJson() const
{
    Json j = JsonWrite::object(3);
    JsonWrite::add(j, "total", JsonWrite::of(total));
    JsonWrite::add(j, "rows", JsonWrite::records(rows));
    JsonWrite::add(j, "pageCount", JsonWrite::of(pageCount));
    return j;
}

ModelResult<ResourceData> ResourceData::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readResourceData(json); });
}
