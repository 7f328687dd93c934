#pragma once
// Labels kept under their folder names (the local labels and the print history): a label
// without a folder name is refused.
#include "manager/database/record_box.h"
#include "pages/edit/models/base/template_model.h"

class TemplateFolderStore : public RecordBox<TemplateModel> {
public:
    using RecordBox<TemplateModel>::RecordBox;

    // False, storing and logging nothing, without a folder name or when the write fails.
    bool add(const TemplateModel& model)
    {
        if (model.localDirectoryName.isEmpty() || !put(model.localDirectoryName, model))
            return false;
        hiveLog(QStringLiteral("添加模型成功 addTemplateModel = ") + textOf(model.localDirectoryName));
        return true;
    }
};
