#pragma once
// Layout of a table: the working grid of canvas cells built from the stored grid, the cells'
// rectangles and the size of the whole table, in canvas dots.
#include "pages/edit/models/ribbon/table/ezi_table_model.h"

#include <QRectF>

namespace TableTool {

// The working grid with the merge masters attached; an empty grid for an empty stored grid.
// Merge positions that name no cell are skipped, and so is a group left without members.
ModelResult<EZITableGrid> parserComponent(const QList<QList<TableDetailRibbonModel>>& dataArray, double boardW);
// One rectangle per cell, row by row; a row advances by the height of its last cell.
QList<QList<QRectF>> getTableCellSize(const EZITableGrid& grid);
// From the first cell's top-left to the last cell's bottom-right; sides exchanged at exactly 90
// and 270 degrees. Empty for a grid without cells.
QRectF getTableSize(const EZITableGrid& grid, double rotation);

} // namespace TableTool
