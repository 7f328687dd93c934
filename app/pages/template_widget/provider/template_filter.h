#pragma once
// The library filter as one pure routine over plain labels: the size, name and device tests and
// the four sort orders, run by every list on its labels.
#include "pages/edit/models/base/template_model.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TemplateFilterInput {
    QStringList sizes;   // confirmed sizes in short form; empty: every size
    QString search;      // lower-cased; empty: every name
    int sort = 0;
    QString deviceName;  // of the selected printer model

    bool operator==(const TemplateFilterInput&) const = default;
};

namespace TemplateFilter {

// Each side as the shortest decimal that reads back to it, with at least one decimal: 50.0x30.0.
QString sizeText(double width, double height);
// Whole sides without decimals, others with one: 50x30, 40.3x30.
QString shortSizeText(double width, double height);
// Whether the label's size text equals one of the list's sizes by value. A list entry that is not
// two parts stops the walk with false; a part that is no number gives false (logged).
bool compareSizeWithList(const QString& size, const QStringList& list);
// updateTime, else createTime, else the time stamp as local "yyyy-MM-dd HH:mm:ss.zzz", else "".
QString timeKey(const TemplateModel& model);

// The labels that pass all three tests, sorted; `labels` is left as it is.
QList<TemplateModel> fliterModel(const QList<TemplateModel>& labels, const TemplateFilterInput& filter);

} // namespace TemplateFilter
