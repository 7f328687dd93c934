#pragma once
// One sheet of a spreadsheet file.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/models/ribbon/excel/excel_sheet_cell_model.h"

#include <QList>
#include <QString>

#include <optional>

struct ExcelSheetModel {
    QList<ExcelSheetCellModel> cells;
    QString name;

    Json toJson() const;
    static ModelResult<ExcelSheetModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"cells", cells},
                          NamedField{"name", name}};
    }
    QV_RECORD_MEMBERS(ExcelSheetModel)
};
