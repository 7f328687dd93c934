#pragma once
// Labels received through a share code, in templateShareBox under that code.
#include "manager/database/box/box.h"
#include "pages/edit/models/base/template_model.h"

#include <QList>

class HiveTemplateShareModelEx {
public:
    explicit HiveTemplateShareModelEx(hive::Box& box)
        : m_box(box)
    {
    }
    QList<TemplateModel> getAllTemplateShareModel() const;
    // Stores under the share code as it is, the empty one included; false when the write fails.
    bool addTemplateShareModel(const TemplateModel& model);
    bool deleteTemplateShareModel(const TemplateModel& model);

private:
    hive::Box& m_box;
};
