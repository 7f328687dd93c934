/*
 * Identifies ResourceItem in stored data and supplies the two conversions for its body.
 */
#pragma once
// Stores ResourceItem records (type id 7) field by field under fixed indices.
#include "manager/database/box/record_adapter.h"
#include "pages/edit/models/net/resource_item.h"

class ResourceItemAdapter : public hive::RecordAdapter<ResourceItem> {
public:
    // Must remain unique among the registered adapters and unchanged for saved data, since the id
    // is what links a stored record to this class.
    quint32 typeId() const override { return 7; }
    QString kindName() const override { return QStringLiteral("ResourceItem"); }

protected:
    ResourceItem readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const override;
    void writeRecord(hive::ByteWriter& writer, const ResourceItem& record, const hive::TypeRegistry& registry) const override;
};
