/*
 * Declares the stored identity of TemplateModel and its body conversion, where reading also
 * applies the model's bounds.
 */
#pragma once
// Stores TemplateModel records (type id 0) field by field under fixed indices.
#include "manager/database/box/record_adapter.h"
#include "pages/edit/models/base/template_model.h"

class TemplateModelAdapter : public hive::RecordAdapter<TemplateModel> {
public:
    // Zero is an ordinary id here, not a mark for "none"; it is stored with the data and must not
    // change.
    quint32 typeId() const override { return 0; }
    QString kindName() const override { return QStringLiteral("TemplateModel"); }

protected:
    TemplateModel readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const override;
    void writeRecord(hive::ByteWriter& writer, const TemplateModel& record, const hive::TypeRegistry& registry) const override;
};
