#pragma once
// The spreadsheet flows of one editor tab: importing a data source (chooser, import, binding
// dialog), editing the binding of the current one, applying the dialog's result in one undo step,
// and unbinding on request or when a delete left nothing bound.
#include "pages/edit/models/base/edit_ribbon_base_model.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"
#include "pages/edit/models/ribbon_enum.h"

#include <QList>

#include <functional>
#include <memory>

class EditorBoardModel;
class QObject;

namespace EditorBoardExcelImport {

inline constexpr qint64 kRecordAfterImportMs = 500;

// Chooser, import dialog 500 ms later, binding dialog 400 ms after that.
void showImportExcelDialog(QObject* guard, const std::shared_ptr<EditorBoardModel>& model);
// The binding dialog over the snapshot; confirmed, its result is applied and row 1 shown.
void showEditExcelDialog(QObject* guard, const std::shared_ptr<EditorBoardModel>& model, const ExcelRibbonModel& source,
                         bool isNewImport, const TemplateModel& snapshot);
// The tab takes the data source and the element list; one undo step 500 ms later, the
// selection cleared, then `done`.
void importExcelBind(QObject* guard, const std::shared_ptr<EditorBoardModel>& model, const ExcelRibbonModel& source,
                     const QList<EditRibbonBaseModel>& wrappers, std::function<void()> done = {});
// Asks "confirmUnbind" first.
void unbindExcelDialog(const std::shared_ptr<EditorBoardModel>& model);
void unbindExcel(EditorBoardModel& model);
// After a delete of those kinds: unbinds when a bindable element went and nothing is bound now.
void checkNeedUnbindExcel(EditorBoardModel& model, const QList<RibbonType>& deletedTypes);

} // namespace EditorBoardExcelImport
