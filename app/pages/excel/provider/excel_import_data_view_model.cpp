/*
 * Holds a data source while it is being prepared; each edit copies the state, changes the copy and
 * sets it back. A key without sheets is published as it is and its file read after a delay, and
 * the result then replaces the state with all data rows chosen. seletedIndexs holds the rows' own
 * index values, not their positions in the sheet.
 */
#include "pages/excel/provider/excel_import_data_view_model.h"

#include "manager/net/net_service.h"
#include "pages/edit/provider/excel/excel_tool_net.h"

#include <QSet>

#include <memory>

ExcelImportDataViewModel::ExcelImportDataViewModel(ExcelRibbonModel key)
    : m_key(std::move(key))
{
}

ExcelRibbonModel ExcelImportDataViewModel::build()
{
    // A key that already carries sheets is used directly, without reading the file again.
    if (m_key.sheetModelList.isEmpty())
        m_readTimer.startOnce(kReadDelayMs, [this] { readFile(); });
    return m_key;
}

void ExcelImportDataViewModel::readFile()
{
    // The read may end after this holder was released, so the callback keeps only a weak
    // reference. weak_from_this needs a holder owned by a shared_ptr, as the family below creates
    // it.
    std::weak_ptr<state::Holder<ExcelRibbonModel>> weak = weak_from_this();
    ExcelTool::inOpenExcel(netSerice(), m_key.filePath.value_or(QString()), [this, weak](ModelResult<ExcelRibbonModel> read) {
        const auto alive = weak.lock();
        if (!alive || disposed())
            return;
        // A failed read falls back to the key, which keeps the file path in the state next to err.
        ExcelRibbonModel model = read ? *read : m_key;
        // A file that could not be opened, or a service parse without sheets, shows as a failed read.
        if (!read || model.sheetModelList.isEmpty())
            model.err = true;
        setState(initSelectAll(model));
    });
}

ExcelRibbonModel ExcelImportDataViewModel::initSelectAll(const ExcelRibbonModel& model)
{
    const std::optional<ExcelSheetModel> sheet = ExcelRibbonModelEX::getExcelSelectSheetModel(model);
    if (!sheet)
        return model;
    ExcelRibbonModel next = model;
    next.seletedIndexs.clear();
    // With column names in the first row, a sheet of 4 rows yields the index values of rows 1 to
    // 3, counted from 0.
    for (qsizetype r = model.firstRowSelected ? 1 : 0; r < sheet->cells.size(); ++r)
        next.seletedIndexs.append(sheet->cells[r].index);
    return next;
}

void ExcelImportDataViewModel::selectAllx()
{
    setState(initSelectAll(state()));
}

void ExcelImportDataViewModel::setSheetName(int position)
{
    ExcelRibbonModel next = state();
    // A position outside the sheet list is ignored and nothing is published.
    if (position < 0 || position >= next.sheetModelList.size())
        return;
    next.sheetName = next.sheetModelList[position].name;
    setState(std::move(next));
}

void ExcelImportDataViewModel::searchWord(const QString& text)
{
    ExcelRibbonModel next = state();
    next.searchWord = text;
    setState(std::move(next));
}

void ExcelImportDataViewModel::firstRowSelected(bool flag)
{
    ExcelRibbonModel next = state();
    next.firstRowSelected = flag;
    next.seletedIndexs.clear();
    setState(std::move(next));
}

void ExcelImportDataViewModel::selectIndex(const QList<qint64>& indexes, bool removeExists)
{
    // Sets keep a select-all over thousands of rows linear instead of quadratic.
    ExcelRibbonModel next = state();
    // With 1 and 2 chosen, passing 2 and 3 gives 1, 3; without removeExists it gives 1, 2, 3. An
    // index passed twice is toggled twice.
    QSet<qint64> chosen(next.seletedIndexs.cbegin(), next.seletedIndexs.cend());
    QSet<qint64> removed;
    for (const qint64 index : indexes) {
        if (!chosen.contains(index)) {
            chosen.insert(index);
            // Removed earlier in this call: it keeps its old place.
            if (!removed.remove(index))
                next.seletedIndexs.append(index);
        } else if (removeExists) {
            chosen.remove(index);
            removed.insert(index);
        }
    }
    // Removals wait until the loop is done and take a single pass over the list, which keeps the
    // order of the rest.
    if (!removed.isEmpty())
        next.seletedIndexs.removeIf([&removed](qint64 index) { return removed.contains(index); });
    setState(std::move(next));
}

void ExcelImportDataViewModel::onTapSelectAll(const QList<qint64>& indexes)
{
    selectIndex(indexes, false);
}

void ExcelImportDataViewModel::clearAllSelect(const QList<qint64>& indexes)
{
    ExcelRibbonModel next = state();
    const QSet<qint64> cleared(indexes.cbegin(), indexes.cend());
    next.seletedIndexs.removeIf([&cleared](qint64 index) { return cleared.contains(index); });
    setState(std::move(next));
}

void ExcelImportDataViewModel::clearSelect()
{
    ExcelRibbonModel next = state();
    next.seletedIndexs.clear();
    setState(std::move(next));
}

ExcelSheetModel ExcelImportDataViewModel::getSelectSheetModel()
{
    // Gives an empty sheet when the chosen one is not in the state.
    return ExcelRibbonModelEX::getExcelSelectSheetModel(state()).value_or(ExcelSheetModel{});
}

ExcelImportDataViewModelFamily& excelImportDataViewModelProvider()
{
    static ExcelImportDataViewModelFamily family(
        [](const ExcelRibbonModel& key) { return std::make_shared<ExcelImportDataViewModel>(key); });
    return family;
}
