/*
 * Turns the chosen row indexes into an ordered list of positions in the selected sheet and answers
 * cell lookups through it. The constructor also keeps the sheet, its name and the choice as given,
 * which builtFor compares to tell whether the list still fits a model.
 */
#include "pages/edit/provider/excel/excel_data_rows.h"

#include <algorithm>

ExcelDataRows::ExcelDataRows(const ExcelRibbonModel& model)
    : m_sheet(ExcelRibbonModelEX::getExcelSelectSheetModel(model))
    , m_sheetName(model.sheetName)
    , m_selected(model.seletedIndexs)
{
    if (!m_sheet || m_sheet->cells.isEmpty())
        return;
    const qsizetype rows = m_sheet->cells.size();
    // In a sheet of 4 rows the choice {5, 2, 2, 0} gives positions 0, 2: the repeat is merged, 0
    // already stands first and 5 lies past the end.
    std::vector<qint64> chosen(model.seletedIndexs.cbegin(), model.seletedIndexs.cend());
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    m_positions.reserve(chosen.size() + 1);
    m_positions.push_back(0);
    for (qint64 p : chosen)
        if (p > 0 && p < rows)
            m_positions.push_back(qsizetype(p));
}

bool ExcelDataRows::builtFor(const ExcelRibbonModel& model) const
{
    // The sheets are shared copies: comparing them is cheap while nobody changed them.
    return m_sheetName == model.sheetName && m_selected == model.seletedIndexs
           && m_sheet == ExcelRibbonModelEX::getExcelSelectSheetModel(model);
}

ExcelCellModel ExcelDataRows::cell(qint64 n, std::optional<qint64> column, const std::optional<QString>& letters) const
{
    if (!m_sheet || n < 0 || n >= size() || (!column && !letters))
        return emptyExcelCell();
    // Cells are matched by their own column index or letters, not by their place in the row, so a
    // row too short for the column falls through to the empty cell.
    for (const ExcelCellModel& cell : m_sheet->cells[m_positions[size_t(n)]].rowDataList) {
        if (column ? cell.columnIndex == *column : cell.columnIndexLetter == *letters)
            return cell;
    }
    return emptyExcelCell();
}

QString ExcelDataRows::value(qint64 n, const QString& letters) const
{
    return cell(n, std::nullopt, letters).value.value_or(QString());
}

std::optional<qint64> ExcelDataRows::sheetRow(qint64 n) const
{
    if (!m_sheet || n < 0 || n >= size())
        return std::nullopt;
    return m_sheet->cells[m_positions[size_t(n)]].index;
}
