#pragma once
// One row of a spreadsheet sheet.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/models/ribbon/excel/excel_cell_model.h"

#include <QList>
#include <QString>

#include <optional>

struct ExcelSheetCellModel {
    qint64 index = 0;  // 0-based position in the sheet
    bool select = false;
    QList<ExcelCellModel> rowDataList;

    Json toJson() const;
    static ModelResult<ExcelSheetCellModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"index", index},
                          NamedField{"select", select},
                          NamedField{"rowDataList", rowDataList}};
    }
    QV_RECORD_MEMBERS(ExcelSheetCellModel)
};
