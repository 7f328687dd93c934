#pragma once
// The record of one table element: frame (mm), the grid of cells (rows of equal length), the
// grid-line width, and the editor's cell selection (never stored).
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/models/ribbon/table/table_detail_ribbon_model.h"

#include <QList>
#include <QString>

#include <optional>

struct TableRibbonModel {
    // The most a stored grid may hold. The editor stops at 20 × 20; the reader refuses a grid
    // beyond these bounds (rows, the longest row, and the cells once rows are padded to it).
    static constexpr qsizetype kMaxRows = 1000;
    static constexpr qsizetype kMaxColumns = 1000;
    static constexpr qsizetype kMaxCells = 10'000;

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool isLock = false;
    double rotation = 0;
    QList<QList<TableDetailRibbonModel>> dataArray;  // row r, column c
    bool antiWhite = false;
    double boardW = 0.4;  // grid-line width, mm
    QString ribbonUUID;  // identity, from the wrapper
    QList<QList<int>> selectList;  // [row, column] of the selected cells
    bool mutliSelect = false;

    Json toJson() const;
    static ModelResult<TableRibbonModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"x", x},
                          NamedField{"y", y},
                          NamedField{"width", width},
                          NamedField{"height", height},
                          NamedField{"isLock", isLock},
                          NamedField{"rotation", rotation},
                          NamedField{"dataArray", dataArray},
                          NamedField{"antiWhite", antiWhite},
                          NamedField{"boardW", boardW},
                          NamedField{"ribbonUUID", ribbonUUID},
                          NamedField{"selectList", selectList},
                          NamedField{"mutliSelect", mutliSelect}};
    }
    QV_RECORD_MEMBERS(TableRibbonModel)
};

QString tableRibbonModelToJson(const TableRibbonModel& model);
// The text must hold a JSON object: a format error for text that is not JSON, a type error else.
ModelResult<TableRibbonModel> tableRibbonModelFromJson(const QString& text);
