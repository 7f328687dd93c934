#pragma once
// The last-used label of each paper or size in lastOpenLabelBox, offered again for new labels.
#include "manager/database/box/box.h"
#include "pages/edit/models/base/template_model.h"

#include <QList>

class HiveLastOpenLabelEx {
public:
    explicit HiveLastOpenLabelEx(hive::Box& box)
        : m_box(box)
    {
    }
    QList<TemplateModel> getAllLastOpenLabelModel() const;
    // Replaces the earlier label of the same save key; false when the write fails.
    bool addLastOpenLabelModel(const TemplateModel& model);

    // The paper code, or the MD5 (lower-case hex) of device, paper type, width, height and
    // rotation joined without a separator (ABC150.030.090).
    static QString saveKey(const TemplateModel& model);

private:
    hive::Box& m_box;
};
