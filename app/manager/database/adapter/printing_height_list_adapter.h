/*
 * Lets PrintingHeightList be stored as a record of its own, which PrinterInfoModel uses for the
 * elements of its height table.
 */
#pragma once
// Stores PrintingHeightList records (type id 4) field by field under fixed indices.
#include "manager/database/box/record_adapter.h"
#include "pages/home/model/printing_height_list.h"

class PrintingHeightListAdapter : public hive::RecordAdapter<PrintingHeightList> {
public:
    // This id also precedes each row nested in a printer record, so changing it would affect those
    // records too.
    quint32 typeId() const override { return 4; }
    QString kindName() const override { return QStringLiteral("PrintingHeightList"); }

protected:
    PrintingHeightList readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const override;
    void writeRecord(hive::ByteWriter& writer, const PrintingHeightList& record, const hive::TypeRegistry& registry) const override;
};
