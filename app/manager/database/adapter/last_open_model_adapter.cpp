/*
 * Converts LastOpenModel to and from a record body. Reading decodes all pairs, builds the model
 * from the five required ones, then fills in the rest with fallbacks.
 */
#include "manager/database/adapter/last_open_model_adapter.h"

#include "manager/database/adapter/record_fields.h"

using hive::RecordBodyWriter;
using hive::RecordFields;

LastOpenModel LastOpenModelAdapter::readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const
{
    const RecordFields f = RecordFields::read(reader, registry, "LastOpenModel");
    // writeRecord fills indices 2, 3, 4, 5 and 12 from name, width, height, preview and hiveID. If
    // one is absent or null, a DecodeError is thrown before a model exists.
    LastOpenModel m(f.requiredText(2), f.requiredReal(3), f.requiredReal(4), f.requiredText(5), f.requiredText(12));
    m.id = f.integer(0, 0);
    m.userId = f.integer(1, 0);
    m.printNum = f.integer(6, 0);
    m.openTimeMillis = f.integer(7, 0);
    m.localUUID = f.text(8);
    m.localDirectoryName = f.text(9);
    m.localStorageType = f.integer(10, 0);
    m.localHistoryPrintNum = f.optionalInteger(13);
    m.localHistoryPrintDevice = f.optionalText(14);
    return m;
}

void LastOpenModelAdapter::writeRecord(hive::ByteWriter& writer, const LastOpenModel& m, const hive::TypeRegistry&) const
{
    // 14 fields: 0 to 10 and 12 to 14. Both optionals at the end are counted even when empty, as
    // they are written as null.
    RecordBodyWriter w(writer, 14);
    w.integer(0, m.id);
    w.integer(1, m.userId);
    w.text(2, m.name);
    w.real(3, m.width);
    w.real(4, m.height);
    w.text(5, m.preview);
    w.integer(6, m.printNum);
    w.integer(7, m.openTimeMillis);
    w.text(8, m.localUUID);
    w.text(9, m.localDirectoryName);
    w.integer(10, m.localStorageType);
    w.text(12, m.hiveID);
    w.integer(13, m.localHistoryPrintNum);
    w.text(14, m.localHistoryPrintDevice);
}
