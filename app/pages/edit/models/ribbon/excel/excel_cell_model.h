#pragma once
// One cell of a spreadsheet row.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct ExcelCellModel {
    qint64 rowIndex = 0;
    qint64 columnIndex = 0;  // 0 is column "A"
    std::optional<QString> value;
    std::optional<QString> columnIndexLetter;
    std::optional<QString> type;
    std::optional<QString> formula;
    std::optional<QString> comment;
    std::optional<QString> style;
    std::optional<QString> sheetName;
    std::optional<qint64> sheetIndex;

    Json toJson() const;
    static ModelResult<ExcelCellModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"rowIndex", rowIndex},
                          NamedField{"columnIndex", columnIndex},
                          NamedField{"value", value},
                          NamedField{"columnIndexLetter", columnIndexLetter},
                          NamedField{"type", type},
                          NamedField{"formula", formula},
                          NamedField{"comment", comment},
                          NamedField{"style", style},
                          NamedField{"sheetName", sheetName},
                          NamedField{"sheetIndex", sheetIndex}};
    }
    QV_RECORD_MEMBERS(ExcelCellModel)
};

// What the look-ups give when nothing matches: row and column 0, an empty value.
ExcelCellModel emptyExcelCell();
