/*
 * Keeps used materials as typed records, reached through a RecordBox that each call builds over
 * the shared box.
 */
#include "manager/database/hive_material_ex.h"

#include "manager/database/record_box.h"

bool HiveMaterialEx::addMaterial(const MateriaDataModel& model)
{
    RecordBox<MateriaDataModel> box(m_box);
    // The key comes from the model itself, so localHistotyId must be filled in before the call; on
    // failure nothing is logged.
    if (!box.put(model.localHistotyId, model))
        return false;
    hiveLog(QStringLiteral("添加模型成功 MateriaDataModel = ") + box.textOf(model.localHistotyId));
    return true;
}

std::optional<MateriaDataModel> HiveMaterialEx::getMateriaDataModel(const QString& localHistotyId) const
{
    return RecordBox<MateriaDataModel>(m_box).get(localHistotyId);
}

bool HiveMaterialEx::deletMaterial(const QString& localHistotyId)
{
    return RecordBox<MateriaDataModel>(m_box).remove(localHistotyId);
}

QList<MateriaDataModel> HiveMaterialEx::getAllMateriaDataModel() const { return RecordBox<MateriaDataModel>(m_box).all(); }
