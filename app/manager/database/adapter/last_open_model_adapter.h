/*
 * Makes LastOpenModel storable by giving its kind an id and a name and by converting its body in
 * the two overrides.
 */
#pragma once
// Stores LastOpenModel records (type id 2) field by field under fixed indices.
#include "manager/database/box/record_adapter.h"
#include "pages/last_open/model/last_open_model.h"

class LastOpenModelAdapter : public hive::RecordAdapter<LastOpenModel> {
public:
    // Written data carries this id, so a changed value would no longer match records already
    // saved.
    quint32 typeId() const override { return 2; }
    QString kindName() const override { return QStringLiteral("LastOpenModel"); }

protected:
    LastOpenModel readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const override;
    void writeRecord(hive::ByteWriter& writer, const LastOpenModel& record, const hive::TypeRegistry& registry) const override;
};
