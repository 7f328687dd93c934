/*
 * Converts ResourceItem to and from its numbered fields. The id and image must be present, while
 * typeIds may be missing and stays an empty optional.
 */
#include "manager/database/adapter/resource_item_adapter.h"

#include "manager/database/adapter/record_fields.h"

ResourceItem ResourceItemAdapter::readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const
{
    const hive::RecordFields f = hive::RecordFields::read(reader, registry, "ResourceItem");
    ResourceItem m;
    m.id = f.requiredInteger(0);
    m.image = f.requiredText(1);
    m.typeIds = f.optionalText(2);
    m.isFrame = f.boolean(4, false);
    m.localAddHistotyTime = f.integer(5, 0);
    return m;
}

void ResourceItemAdapter::writeRecord(hive::ByteWriter& writer, const ResourceItem& m, const hive::TypeRegistry&) const
{
    // 5 fields: 0, 1, 2, 4 and 5. Index 3 is not used, so the count is not simply the last index
    // plus one.
    hive::RecordBodyWriter w(writer, 5);
    w.integer(0, m.id);
    w.text(1, m.image);
    w.text(2, m.typeIds);
    w.boolean(4, m.isFrame);
    w.integer(5, m.localAddHistotyTime);
}
