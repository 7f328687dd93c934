#pragma once
// The user's local labels in templateBox under their folder names, and the conversion of all
// of them to and from the map of a backup archive.
#include "manager/database/box/box.h"
#include "pages/edit/models/base/template_model.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class HiveTemplateModelEx {
public:
    using BackupMap = std::vector<std::pair<QString, QString>>;
    using RestoreMap = std::vector<std::pair<QString, TemplateModel>>;

    explicit HiveTemplateModelEx(hive::Box& box)
        : m_box(box)
    {
    }
    QList<TemplateModel> getAllTemplateModel() const;
    bool checkHasTemplateModel(const QString& localDirectoryName) const { return m_box.contains(localDirectoryName); }
    std::optional<TemplateModel> getTemplateModel(const QString& localDirectoryName) const;
    // False, storing nothing, for a label without a folder name or when the write fails.
    bool addTemplateModel(const TemplateModel& model);
    // Stores only a label that is stored already; false when nothing was stored.
    bool updataTemplateModel(const TemplateModel& model);
    bool deleteTemplateModel(const TemplateModel& model);

    // Folder name → the label's compact JSON text, in folder-name order.
    BackupMap convertModelToJsonString() const;
    // The reverse, for a restore: fails as a whole on anything but an object of label texts.
    static ModelResult<RestoreMap> convertJsonToMapModel(const QString& json);
    static ModelResult<RestoreMap> convertJsonToMapModel(const QByteArray& utf8);

private:
    hive::Box& m_box;
};
