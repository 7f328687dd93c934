/*
 * Turns a CloudExcelItem into a record body and back, using the same field indices on both sides.
 * RecordFields decodes the whole body first and each member is then picked out by index, so the
 * stored order does not matter to the reader.
 */
#include "manager/database/adapter/cloud_excel_item_adapter.h"

#include "manager/database/adapter/record_fields.h"

CloudExcelItem CloudExcelItemAdapter::readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const
{
    const hive::RecordFields f = hive::RecordFields::read(reader, registry, "CloudExcelItem");
    CloudExcelItem m;
    // Absent or null leaves the optional empty, which keeps it distinct from a stored 0.
    m.userId = f.optionalInteger(0);
    m.code = f.text(1);
    m.createTime = f.optionalText(2);
    m.fileName = f.optionalText(3);
    m.fileSize = f.optionalInteger(4);
    m.id = f.integer(5, 0);
    m.originalName = f.text(6);
    m.size = f.integer(7, 0);
    m.timestamp = f.integer(8, 0);
    m.isLocalFile = f.boolean(9, false);
    m.hiveId = f.text(11);
    m.select = f.boolean(12, false);
    m.listViewId = f.text(13);
    return m;
}

void CloudExcelItemAdapter::writeRecord(hive::ByteWriter& writer, const CloudExcelItem& m, const hive::TypeRegistry&) const
{
    // 13 fields: indices 0 to 9 and 11 to 13. The count goes out first and the reader decodes
    // exactly that many pairs, so it must change with the fields.
    hive::RecordBodyWriter w(writer, 13);
    w.integer(0, m.userId);
    w.text(1, m.code);
    w.text(2, m.createTime);
    w.text(3, m.fileName);
    w.integer(4, m.fileSize);
    w.integer(5, m.id);
    w.text(6, m.originalName);
    w.integer(7, m.size);
    w.integer(8, m.timestamp);
    w.boolean(9, m.isLocalFile);
    w.text(11, m.hiveId);
    w.boolean(12, m.select);
    w.text(13, m.listViewId);
}
