#pragma once
// The binding dialog's working copy as it opens: the label's elements without its old data
// source, the new data source as the spreadsheet element, and, right after an import, the
// label's bindings tested against the new data.
#include "pages/edit/models/base/edit_ribbon_base_model.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/excel/provider/excel_bind_data_view_model.h"

#include <QList>
#include <QStringList>

namespace ExcelBindPrepare {

struct Prepared {
    QList<EditRibbonBaseModel> wrappers;  // by tag; every one a preview that keeps its tag
    bool hasOtherElements = false;        // the label had an element besides its data source
    QStringList lostColumns;              // the elements the new data unbound: kind (column name)
};

Prepared prepare(const TemplateModel& label, const ExcelRibbonModel& source, bool isNewImport, ExcelBindDataViewModel& data);

// The re-import rule for one wrapper: a text bound past the last column, a code whose column is
// missing or has an empty cell in a row that prints, or an element whose column letters cannot be
// read is unbound with its content kept, and `lost` (when given) names it; any other bound
// element takes the new file name, the column's name and its row value (a text also the width
// of that value × 1.5).
EditRibbonBaseModel updateRibbonContent(const EditRibbonBaseModel& wrapper, const QString& fileName, ExcelBindDataViewModel& data,
                                        QString* lost = nullptr);

} // namespace ExcelBindPrepare
