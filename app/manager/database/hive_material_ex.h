#pragma once
// The history of used materials in materiaDataModelBox under their localHistotyId. Writes
// return once the data file holds them.
#include "manager/database/box/box.h"
#include "pages/edit/models/net/materia_data_model.h"

#include <QList>

#include <optional>

class HiveMaterialEx {
public:
    explicit HiveMaterialEx(hive::Box& box)
        : m_box(box)
    {
    }
    bool addMaterial(const MateriaDataModel& model);
    std::optional<MateriaDataModel> getMateriaDataModel(const QString& localHistotyId) const;
    bool deletMaterial(const QString& localHistotyId);
    QList<MateriaDataModel> getAllMateriaDataModel() const;

private:
    hive::Box& m_box;
};
