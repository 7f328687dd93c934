#pragma once
// The data-row list of a data source, built once per sheet and choice of rows: the selected
// sheet's first row, then every chosen row in sheet order. Data row n is entry n of that list.
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"

#include <QString>

#include <optional>
#include <vector>

class ExcelDataRows {
public:
    ExcelDataRows() = default;
    explicit ExcelDataRows(const ExcelRibbonModel& model);

    // Whether the list was built for this sheet and choice of rows.
    bool builtFor(const ExcelRibbonModel& model) const;
    bool hasSheet() const { return m_sheet.has_value(); }
    qsizetype size() const { return qsizetype(m_positions.size()); }

    // The cell of data row n by column index, or, without one, by column letters; the empty cell
    // when the row or the column is not there.
    ExcelCellModel cell(qint64 n, std::optional<qint64> column, const std::optional<QString>& letters) const;
    // The value of that cell by letters; "" when it has none.
    QString value(qint64 n, const QString& letters) const;
    // The sheet row of data row n (its position among the rows read), when there is one.
    std::optional<qint64> sheetRow(qint64 n) const;

private:
    std::optional<ExcelSheetModel> m_sheet;
    std::vector<qsizetype> m_positions;
    QString m_sheetName;
    QList<qint64> m_selected;
};
