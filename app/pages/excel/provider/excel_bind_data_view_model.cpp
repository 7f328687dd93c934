/*
 * Answers the binding dialog's questions about the selected sheet by looking it up in the current
 * state on each call. The data source passed at construction stays in m_key unchanged: it seeds
 * the state, supplies the row choice for the sample row and is the base for a new row choice.
 * Holders come from a family keyed by that data source.
 */
#include "pages/excel/provider/excel_bind_data_view_model.h"

#include "l10n/transform_lang.h"

#include <QDateTime>

ExcelSheetModel ExcelBindDataViewModel::getSelectSheetModel()
{
    return ExcelRibbonModelEX::getExcelSelectSheetModel(state()).value_or(ExcelSheetModel{});
}

QList<ExcelCellModel> ExcelBindDataViewModel::getFirstRowData()
{
    const ExcelSheetModel sheet = getSelectSheetModel();
    if (sheet.cells.isEmpty())
        return {};
    const QList<ExcelCellModel>& first = sheet.cells.first().rowDataList;
    if (state().firstRowSelected)
        return first;
    // The word is read on each call, so the made-up names follow the language current at that
    // time.
    const QString word = transformLangProvider().read()->getWord();
    QList<ExcelCellModel> names;
    for (const ExcelCellModel& cell : first) {
        ExcelCellModel name;
        name.rowIndex = 0;
        name.columnIndex = cell.columnIndex;
        name.columnIndexLetter = cell.columnIndexLetter;
        name.value = word + QLatin1Char(' ') + QString::number(cell.columnIndex + 1);
        names.append(name);
    }
    return names;
}

// Goes by sheet order, not by the order of the chosen indexes: with 5 and 2 chosen, the row with
// index 2 is returned if it comes first in the sheet. The choice comes from m_key, so
// updateSelectIndex does not affect it.
QList<ExcelCellModel> ExcelBindDataViewModel::getSecendRowData()
{
    const ExcelSheetModel sheet = getSelectSheetModel();
    for (const ExcelSheetCellModel& row : sheet.cells) {
        if (m_key.seletedIndexs.contains(row.index))
            return row.rowDataList;
    }
    return {};
}

ExcelCellModel ExcelBindDataViewModel::getExcelRowModel(const QString& letters)
{
    const ExcelSheetModel sheet = getSelectSheetModel();
    // The row is taken by position, so the sheet needs at least two rows, whether or not the first
    // is a header.
    if (sheet.cells.size() < 2)
        return emptyExcelCell();
    for (const ExcelCellModel& cell : sheet.cells[1].rowDataList) {
        if (cell.columnIndexLetter == letters)
            return cell;
    }
    return emptyExcelCell();
}

void ExcelBindDataViewModel::reload()
{
    ExcelRibbonModel next = state();
    next.reload = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    setState(std::move(next));
}

void ExcelBindDataViewModel::updateSelectIndex(const QList<qint64>& indexes)
{
    // Starts from m_key, not from state(), so a stamp set by reload is dropped again.
    ExcelRibbonModel next = m_key;
    next.seletedIndexs = indexes;
    setState(std::move(next));
}

ExcelBindDataViewModelFamily& excelBindDataViewModelProvider()
{
    static ExcelBindDataViewModelFamily family(
        [](const ExcelRibbonModel& key) { return std::make_shared<ExcelBindDataViewModel>(key); });
    return family;
}
