/*
 * Stores received labels through a RecordBox keyed by localShareID, not through
 * TemplateFolderStore, whose add keys by folder name and refuses an empty one.
 */
#include "manager/database/hive_template_share_model_ex.h"

#include "manager/database/record_box.h"

QList<TemplateModel> HiveTemplateShareModelEx::getAllTemplateShareModel() const
{
    return RecordBox<TemplateModel>(m_box).all();
}

bool HiveTemplateShareModelEx::addTemplateShareModel(const TemplateModel& model)
{
    RecordBox<TemplateModel> box(m_box);
    if (!box.put(model.localShareID, model))
        return false;
    // Reads the record back after the write, so the line shows the stored label.
    hiveLog(QStringLiteral("添加模型成功 addTemplateModel = ") + box.textOf(model.localShareID));
    return true;
}

bool HiveTemplateShareModelEx::deleteTemplateShareModel(const TemplateModel& model)
{
    return RecordBox<TemplateModel>(m_box).remove(model.localShareID);
}
