#pragma once
// A stored label opened with the spreadsheet read for it.
#include "pages/edit/models/base/edit_ribbon_base_model.h"
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"

#include <QList>

// The first stored spreadsheet element takes the sheets and local copy of `source` and stands,
// alone, at the end of `wrappers`; that merged model is returned. Without a stored spreadsheet
// element, `source` is returned and nothing changes.
ExcelRibbonModel mergeStoredSpreadsheet(QList<EditRibbonBaseModel>& wrappers, const ExcelRibbonModel& source);
