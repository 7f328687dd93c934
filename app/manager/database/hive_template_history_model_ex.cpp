/*
 * Each read or write of a history record wraps the shared box in a short-lived
 * TemplateFolderStore, so the class keeps no state of its own beyond the box reference.
 */
#include "manager/database/hive_template_history_model_ex.h"

#include "manager/database/template_folder_store.h"

QList<TemplateModel> HiveTemplateHistoryModelEx::getAllTemplateHistoryModel() const
{
    return TemplateFolderStore(m_box).all();
}

std::optional<TemplateModel> HiveTemplateHistoryModelEx::getTemplateHistoryModel(const QString& localDirectoryName) const
{
    return TemplateFolderStore(m_box).get(localDirectoryName);
}

bool HiveTemplateHistoryModelEx::addTemplateHistoryModel(const TemplateModel& model) { return TemplateFolderStore(m_box).add(model); }

// Walks the keys alone, so no record is copied to build the list.
QStringList HiveTemplateHistoryModelEx::getTemplateHistoryKeys() const
{
    QStringList keys;
    keys.reserve(m_box.count());
    for (const hive::HiveKey& key : m_box.keys())
        keys.append(key.toString());
    return keys;
}
