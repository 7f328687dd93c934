/*
 * Builds one fresh document for each paper label and copies the label's values into it. Some names
 * differ between the two: modelType becomes device, type becomes paperType, image becomes preview.
 */
#include "pages/template_widget/provider/label_model_convert.h"

QList<TemplateModel> corverLabelModelToTemplateModel(const QList<LabelModel>& labels)
{
    QList<TemplateModel> documents;
    for (const LabelModel& label : labels) {
        // Members not assigned below keep what makeTemplateModel gives them.
        TemplateModel doc = makeTemplateModel();
        doc.id = label.id;
        doc.device = label.modelType;
        doc.name = label.name;
        doc.paperType = label.type;
        doc.paperCode = label.code;
        doc.width = label.labelWidth;
        doc.height = label.labelHeight;
        doc.cableLength = label.cableLength;
        doc.cableRotation = label.cableRotation;
        doc.isCable = label.isCable;
        doc.preview = label.image;
        doc.rotation = label.rotation;
        doc.hasBg = label.hasBg;
        doc.gap = label.gap;
        doc.bg = label.bg;
        // Set outright, not taken from the label.
        doc.isLengthFixed = 0;
        doc.localStorageType = 0;
        documents << doc;
    }
    return documents;
}
