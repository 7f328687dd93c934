/*
 * Ties CloudExcelItem to its stored form: the id and name identify the kind, while the protected
 * overrides convert its body.
 */
#pragma once
// Stores CloudExcelItem records (type id 5) field by field under fixed indices.
#include "manager/database/box/record_adapter.h"
#include "pages/edit/models/net/cloud_excel_item.h"

class CloudExcelItemAdapter : public hive::RecordAdapter<CloudExcelItem> {
public:
    // Saved data refers to the kind by this number, so it must stay fixed and differ from the
    // other adapters' ids.
    quint32 typeId() const override { return 5; }
    QString kindName() const override { return QStringLiteral("CloudExcelItem"); }

protected:
    CloudExcelItem readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const override;
    void writeRecord(hive::ByteWriter& writer, const CloudExcelItem& record, const hive::TypeRegistry& registry) const override;
};
