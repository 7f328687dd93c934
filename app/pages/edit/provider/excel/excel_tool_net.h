#pragma once
// The spreadsheet operations that may need the service: reading any spreadsheet file (old xls
// workbooks go to the service's parser, xlsx and CSV files to a worker thread) and making sure the
// spreadsheet bound to a label is on this computer.
#include "manager/net/net_operation.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"

#include <QString>

#include <optional>

class NetService;

namespace ExcelTool {

// Reads the file by its kind (first four bytes): xlsx and CSV locally, xls through the service.
// An error when the file cannot be opened; otherwise the data source, possibly with `err` set.
// `done` runs later on the UI thread, never before this call returns.
void inOpenExcel(NetService& net, const QString& path, NetDone<ExcelRibbonModel> done);

// "0" when the label has no spreadsheet element; the path of a local copy of its spreadsheet;
// "1" when none is here and it cannot be fetched (signed out, or not in the user's cloud list);
// else the path of the downloaded copy. An error when a download fails.
void checkHasExcel(NetService& net, const QString& accessToken, const TemplateModel& templateModel,
                   NetDone<QString> done);
// The same for a label whose spreadsheet element the caller has read already: its record, none
// when the label has none, or the error of reading it.
void checkHasExcel(NetService& net, const QString& accessToken, const ModelResult<std::optional<ExcelRibbonModel>>& bound,
                   NetDone<QString> done);

} // namespace ExcelTool
