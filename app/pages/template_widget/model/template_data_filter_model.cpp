/*
 * Writes the filter as one line of text, with the sizes joined by commas.
 */
#include "pages/template_widget/model/template_data_filter_model.h"

QString TemplateDataFilterModel::toString() const
{
    return QStringLiteral("TemplateDataFilterModel(sizeList: [%1], searchName: %2, sort: %3)")
        .arg(sizeList.join(QStringLiteral(", ")), searchName)
        .arg(sort);
}
