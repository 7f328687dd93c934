#pragma once
// The spreadsheet a label is bound to, read afresh for printing: the stored data source with the
// sheets of its local copy and that copy's path.
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"

#include <functional>
#include <optional>

class NetService;

namespace BoundSpreadsheet {

// None when the label has no spreadsheet element, when no local copy of its file is found or
// when the copy cannot be read (then the label prints without rows; the reason is logged).
void load(NetService& net, const TemplateModel& label, std::function<void(std::optional<ExcelRibbonModel>)> done);

} // namespace BoundSpreadsheet
