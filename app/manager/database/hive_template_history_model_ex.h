#pragma once
// The print history in templateHistoryBox: one copy of the label per print, under the copy's
// folder name.
#include "manager/database/box/box.h"
#include "pages/edit/models/base/template_model.h"

#include <QList>
#include <QStringList>

#include <optional>

class HiveTemplateHistoryModelEx {
public:
    explicit HiveTemplateHistoryModelEx(hive::Box& box)
        : m_box(box)
    {
    }
    QList<TemplateModel> getAllTemplateHistoryModel() const;
    bool checkHasTemplateHistoryModel(const QString& localDirectoryName) const { return m_box.contains(localDirectoryName); }
    std::optional<TemplateModel> getTemplateHistoryModel(const QString& localDirectoryName) const;
    // False, storing nothing, for a copy without a folder name or when the write fails.
    bool addTemplateHistoryModel(const TemplateModel& model);
    // The folder names of every entry, for a reader that keeps what it read before.
    QStringList getTemplateHistoryKeys() const;

private:
    hive::Box& m_box;
};
