#pragma once
// The spreadsheet side of an element list: its data source (the spreadsheet element), filling the
// bound text, barcode and 2-D code elements from a data row, telling which are bound, unbinding,
// and the bookkeeping of the elements the binding dialog makes. The same code serves the editor's
// list, the binding dialog's working copy and the print panel's copy.
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/excel/bind_data_type_model.h"
#include "pages/edit/provider/excel/new_colum_cell_model.h"

#include <memory>
#include <optional>

class EditExcelRibbonViewModel;

namespace EditAllRibbonExcel {

// The holder of the first spreadsheet element; none when the list has none.
std::shared_ptr<EditExcelRibbonViewModel> excelViewModel(EditAllRibbon& list);
std::optional<ExcelRibbonModel> getExcelModel(EditAllRibbon& list);
std::optional<ExcelSheetModel> getExcelSelectSheetModel(EditAllRibbon& list);
// The cell of data row n by column index, else by letters; the empty cell without data source.
ExcelCellModel getExcelRowModel(EditAllRibbon& list, std::optional<qint64> column, qint64 n,
                                const std::optional<QString>& columCoordinate = std::nullopt);
QString getExcelRowContent(EditAllRibbon& list, const QString& letters, qint64 n);
// The cells of column c over every sheet row, without the header cell.
QList<ExcelCellModel> getColumList(EditAllRibbon& list, qint64 column);

// Writes data row n into every bound text, barcode and 2-D code element; no undo step. Values
// are not checked against the symbology: a code that cannot be drawn shows its error mark.
void indexExcelRow(EditAllRibbon& list, qint64 n);
// Data row 1 becomes the label's current row and fills the elements.
void reloadRibbonBindContent(EditAllRibbon& list);

// File-name test: excelFileName set.
bool ribbonHasBindExcel(EditAllRibbon& list, int tag);
bool anyOneBindExcel(EditAllRibbon& list);
int getExcelBindCount(EditAllRibbon& list);
// Holder test: text by file name, codes by column name.
bool checkHasAnyRibbonBindExcel(EditAllRibbon& list);

// Every binding goes and the spreadsheet element with them; one undo step.
void unBindExcel(EditAllRibbon& list);
void checkNeedUnBindExcel(EditAllRibbon& list);
// The bindings of those elements go; the data source stays; no undo step.
void cancelBindExcel(EditAllRibbon& list, const QList<int>& tags);
void updateExcel(EditAllRibbon& list, const ExcelRibbonModel& model);
// The spreadsheet element takes the parsed sheets, MD5 and local copy of `source` (a stored
// label carries none of them); everything else of it stays.
void updateExcelSheets(EditAllRibbon& list, const ExcelRibbonModel& source);
// The same over the spreadsheet elements among `views` (a list as it was at some moment).
void updateExcelSheets(const EditRibbonViews& views, const ExcelRibbonModel& source);

// The elements the binding dialog's adding side made.
QList<EditRibbonBaseModel> getExcelNewColNameRibbons(EditAllRibbon& list);
EditRibbonViews getNewAddExcelColumNaneRibbon(EditAllRibbon& list);
EditRibbonViews getNewAddExcelBindRibbon(EditAllRibbon& list);
void clearNewAddExcelRibbon(EditAllRibbon& list);

// Whether the element already has the chosen kind and symbology.
bool checkBindTypeEqual(const BindDataTypeModel& choice, const EditRibbonBaseWidget& view);
// Re-creates the entry's new element when its kind changed, then 100 ms later restacks the new
// elements and lines their column-name labels up with them.
void changeNewRibbonType(EditAllRibbon& list, const NewColumCellModel& entry);

} // namespace EditAllRibbonExcel
