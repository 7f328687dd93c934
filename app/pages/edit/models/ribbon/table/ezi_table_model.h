#pragma once
// One cell of a table's working grid on the canvas (canvas dots, grid lines included; mutable and
// shared by identity), with its conversions from and back to a stored cell.
#include "pages/edit/models/ribbon/table/table_detail_ribbon_model.h"
#include "pages/edit/models/ribbon/table/text_sticker_item.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

struct EZITableModel;
using EZITableCell = std::shared_ptr<EZITableModel>;
// Rows of canvas cells in the shape of the stored grid.
using EZITableGrid = QList<QList<EZITableCell>>;

struct EZITableModel {
    int row = 0;
    int column = 0;
    double width = 70;  // the left line included, and in the last column the right one
    double height = 50; // the top line included, and in the last row the bottom one
    QString text;
    bool isLastRow = true;
    bool isLastColumn = true;
    double lineWidth = 4;
    QColor lineColor = Qt::black;
    bool isMerged = false;
    bool isRemoved = false;
    bool antiWhite = false;
    TextStickerItem textStyle{false, 3};
    QPointer<QObject> cellView; // the cell's view, set by the canvas
    // On a group's anchor: the master cell that draws the group's text over its members.
    EZITableCell mergeMaster;
    // On a master: the members, in the order of the anchor's positions (not owned).
    QList<std::weak_ptr<EZITableModel>> mergedCells;

    // Inner size in mm, without grid lines.
    double getWidthMM() const;
    double getHeightMM() const;
    // The stored cell; the anchor of a group also writes the group's text and positions in `grid`.
    TableDetailRibbonModel transformToRibbonModel(const EZITableGrid& grid) const;
};

namespace TableDetailRibbonModelExtension {

// A canvas cell with the stored cell's text, style and inversion; an invalid-argument error for a
// textAlignment that TextAlignmentType does not define.
ModelResult<EZITableCell> toTableModel(const TableDetailRibbonModel& cell);

} // namespace TableDetailRibbonModelExtension
