#include "manager/database/hive_template_history_model_ex.h"

#include "manager/database/record_box.h"

QList<TemplateModel> HiveTemplateHistoryModelEx::getAllTemplateHistoryModel() const
{
    return RecordBox<TemplateModel>(m_box).all();
}

std::optional<TemplateModel> HiveTemplateHistoryModelEx::getTemplateHistoryModel(const QString& localDirectoryName) const
{
    return RecordBox<TemplateModel>(m_box).get(localDirectoryName);
}

bool HiveTemplateHistoryModelEx::addTemplateHistoryModel(const TemplateModel& model)
{
    if (model.localDirectoryName.isEmpty())
        return false;
    RecordBox<TemplateModel> box(m_box);
    if (!box.put(model.localDirectoryName, model))
        return false;
    hiveLog(QStringLiteral("添加模型成功 addTemplateModel = ") + box.textOf(model.localDirectoryName));
    return true;
}
