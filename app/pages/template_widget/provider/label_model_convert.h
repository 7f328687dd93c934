#pragma once
// The service's paper labels of a printer model turned into new documents.
#include "pages/edit/models/base/template_model.h"
#include "pages/template_widget/model/label_model.h"

#include <QList>

// One new document per paper label, in order, taking its size, paper, cable, direction,
// background and preview.
QList<TemplateModel> corverLabelModelToTemplateModel(const QList<LabelModel>& labels);
