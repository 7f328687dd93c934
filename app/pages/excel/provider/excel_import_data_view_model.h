#pragma once
// The data source being prepared in the import dialog: which sheet, whether its first row holds
// column names, which rows are chosen and the table's filter text.
#include "common/clock/timer.h"
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"
#include "shared/state/family.h"
#include "shared/state/qt_hash.h"

#include <QList>

class ExcelImportDataViewModel : public state::Holder<ExcelRibbonModel> {
public:
    static constexpr qint64 kReadDelayMs = 500;

    explicit ExcelImportDataViewModel(ExcelRibbonModel key);

    // A copy with every data row of the chosen sheet chosen, in sheet order; unchanged when the
    // chosen sheet is not there.
    static ExcelRibbonModel initSelectAll(const ExcelRibbonModel& model);

    void selectAllx();
    void setSheetName(int position);
    void searchWord(const QString& text);
    // Changing the meaning of the first row empties the choice.
    void firstRowSelected(bool flag);
    // Each index not chosen is appended; a chosen one is removed when removeExists.
    void selectIndex(const QList<qint64>& indexes, bool removeExists = true);
    void onTapSelectAll(const QList<qint64>& indexes);
    void clearAllSelect(const QList<qint64>& indexes);
    void clearSelect();
    // The chosen sheet; only asked while the state holds it.
    ExcelSheetModel getSelectSheetModel();

    // The sheet tab last tapped.
    int index = 0;

protected:
    ExcelRibbonModel build() override;

private:
    void readFile();

    ExcelRibbonModel m_key;
    Timer m_readTimer;
};

using ExcelImportDataViewModelFamily =
    state::Family<ExcelRibbonModel, ExcelImportDataViewModel, state::QtHash<ExcelRibbonModel>>;
// One holder per data source; released when no view watches it.
ExcelImportDataViewModelFamily& excelImportDataViewModelProvider();
