#pragma once
// The data source the binding dialog binds: the selected sheet, the row of column names, the
// sample row, the value of a column for previews, and the choice of rows made in the dialog.
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"
#include "shared/state/family.h"
#include "shared/state/qt_hash.h"

class ExcelBindDataViewModel : public state::Holder<ExcelRibbonModel> {
public:
    explicit ExcelBindDataViewModel(ExcelRibbonModel key) : m_key(std::move(key)) {}

    ExcelRibbonModel getLastState() { return state(); }
    // The sheet named by the state; the empty sheet when there is none.
    ExcelSheetModel getSelectSheetModel();
    // The first row's cells as they are with a header; without one "Column 1", "Column 2", …
    // numbered by column index + 1.
    QList<ExcelCellModel> getFirstRowData();
    // The cells of the first row chosen in the data source the holder was made with.
    QList<ExcelCellModel> getSecendRowData();
    // The cell of those letters in the sheet's second row; the empty cell when there is none.
    ExcelCellModel getExcelRowModel(const QString& letters);
    // A new stamp, so that watchers read the dialog's lists again.
    void reload();
    // The data source made with, with these rows chosen.
    void updateSelectIndex(const QList<qint64>& indexes);

protected:
    ExcelRibbonModel build() override { return m_key; }

private:
    ExcelRibbonModel m_key;
};

using ExcelBindDataViewModelFamily = state::Family<ExcelRibbonModel, ExcelBindDataViewModel, state::QtHash<ExcelRibbonModel>>;
// Keyed by the data source (value equality); a holder goes when nobody watches it.
ExcelBindDataViewModelFamily& excelBindDataViewModelProvider();
