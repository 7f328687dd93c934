/*
 * Describes to the type registry how MateriaDataModel is identified and how its body is converted
 * in each direction.
 */
#pragma once
// Stores MateriaDataModel records (type id 6) field by field under fixed indices.
#include "manager/database/box/record_adapter.h"
#include "pages/edit/models/net/materia_data_model.h"

class MateriaDataModelAdapter : public hive::RecordAdapter<MateriaDataModel> {
public:
    // The id is part of the stored format: keep it unchanged and do not give it to another record
    // kind.
    quint32 typeId() const override { return 6; }
    QString kindName() const override { return QStringLiteral("MateriaDataModel"); }

protected:
    MateriaDataModel readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const override;
    void writeRecord(hive::ByteWriter& writer, const MateriaDataModel& record, const hive::TypeRegistry& registry) const override;
};
