#pragma once
// Whether a spreadsheet column's values suit an element kind: every value a barcode symbology can
// encode, no empty value for a 2-D code; any column suits a text. The header cell is not tested.
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"
#include "pages/edit/provider/excel/bind_data_type_model.h"

#include <QString>

namespace ExcelBindCheck {

bool columnFits(const ExcelRibbonModel& source, qint64 column, RibbonType type, int code);
// The chooser's text for a kind: its title and, for codes, " / " and the symbology's name.
QString kindLabel(RibbonType type, int code);

} // namespace ExcelBindCheck
