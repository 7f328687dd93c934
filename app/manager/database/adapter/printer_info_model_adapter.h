/*
 * Gives PrinterInfoModel its stored identity and body conversion; its height table relies on the
 * separate adapter for PrintingHeightList.
 */
#pragma once
// Stores PrinterInfoModel records (type id 3) field by field under fixed indices.
#include "manager/database/box/record_adapter.h"
#include "pages/home/model/printer_info_model.h"

class PrinterInfoModelAdapter : public hive::RecordAdapter<PrinterInfoModel> {
public:
    // Stored records are matched to this adapter by the id, so it must not change once data
    // exists.
    quint32 typeId() const override { return 3; }
    QString kindName() const override { return QStringLiteral("PrinterInfoModel"); }

protected:
    PrinterInfoModel readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const override;
    void writeRecord(hive::ByteWriter& writer, const PrinterInfoModel& record, const hive::TypeRegistry& registry) const override;
};
