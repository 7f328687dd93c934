/*
 * Maps MateriaDataModel to numbered fields and back. No field is required, so even an empty body
 * gives a model, filled with the fallbacks.
 */
#include "manager/database/adapter/materia_data_model_adapter.h"

#include "manager/database/adapter/record_fields.h"

MateriaDataModel MateriaDataModelAdapter::readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const
{
    const hive::RecordFields f = hive::RecordFields::read(reader, registry, "MateriaDataModel");
    MateriaDataModel m;
    m.id = f.integer(0, 0);
    m.width = f.integer(1, 0);
    m.height = f.integer(2, 0);
    m.density = f.integer(3, 0);
    m.favoriteNum = f.integer(4, 0);
    // A missing or null image reads as the literal text "String", not as empty text, so a test for
    // emptiness will not detect it.
    m.image = f.text(5, QStringLiteral("String"));
    m.isMyFavorite = f.integer(6, 0);
    m.style = f.integer(8, 0);
    m.localAddHistotyTime = f.integer(9, 0);
    m.localHistotyId = f.text(10);
    return m;
}

void MateriaDataModelAdapter::writeRecord(hive::ByteWriter& writer, const MateriaDataModel& m, const hive::TypeRegistry&) const
{
    // 10 fields: 0 to 6 and 8 to 10; index 7 is neither written nor read.
    hive::RecordBodyWriter w(writer, 10);
    w.integer(0, m.id);
    w.integer(1, m.width);
    w.integer(2, m.height);
    w.integer(3, m.density);
    w.integer(4, m.favoriteNum);
    w.text(5, m.image);
    w.integer(6, m.isMyFavorite);
    w.integer(8, m.style);
    w.integer(9, m.localAddHistotyTime);
    w.text(10, m.localHistotyId);
}
