/*
 * Builds the canvas grid from stored cells and computes cell rectangles and the table's outer size
 * from it. parserComponent works in two passes, first creating the cells with their sizes and edge
 * flags, then linking merged groups. The geometry functions use the cells' width and height as
 * they stand and do not look at merges.
 */
#include "pages/edit/models/ribbon/table/table_tool.h"

#include "common/log/llog.h"
#include "pages/edit/models/base/edit_ribbon_location_model.h"

namespace TableTool {

ModelResult<EZITableGrid> parserComponent(const QList<QList<TableDetailRibbonModel>>& dataArray, double boardW)
{
    EZITableGrid grid;
    const double k = kCanvasDotsPerMM;
    for (qsizetype r = 0; r < dataArray.size(); ++r) {
        QList<EZITableCell> row;
        const auto& stored = dataArray[r];
        for (qsizetype c = 0; c < stored.size(); ++c) {
            auto made = TableDetailRibbonModelExtension::toTableModel(stored[c]);
            // A single cell with an undefined alignment abandons the whole grid.
            if (!made)
                return made.error();
            EZITableCell cell = *made;
            cell->row = int(r);
            cell->column = int(c);
            cell->isLastRow = r + 1 == dataArray.size();
            cell->isLastColumn = c + 1 == stored.size();
            cell->lineWidth = k * boardW;
            // The inverse of getWidthMM: with 0.4 mm lines, a 15 mm cell becomes 15.4 mm wide, or
            // 15.8 mm in the last column, before scaling to dots.
            cell->width = (stored[c].contentW + (cell->isLastColumn ? 2 * boardW : boardW)) * k;
            cell->height = (stored[c].contentH + (cell->isLastRow ? 2 * boardW : boardW)) * k;
            row.append(cell);
        }
        if (!row.isEmpty())
            grid.append(row);
    }

    // Merges need their own pass because a position can name a cell further on in the grid, which
    // must exist before it is flagged.
    for (qsizetype r = 0; r < dataArray.size() && r < grid.size(); ++r) {
        for (qsizetype c = 0; c < dataArray[r].size() && c < grid[r].size(); ++c) {
            const TableDetailRibbonModel& stored = dataArray[r][c];
            if (stored.joinModelPosition.isEmpty())
                continue;
            QList<std::weak_ptr<EZITableModel>> members;
            EZITableCell last;
            for (const QList<int>& entry : stored.joinModelPosition) {
                if (entry.size() < 2 || entry[0] < 0 || entry[0] >= grid.size() || entry[1] < 0
                    || entry[1] >= grid[entry[0]].size())
                    continue;
                // After the loop this is the last valid position, and the master takes its edge
                // flags and line width from it. Order therefore matters: for [0,0], [0,1], [1,0],
                // [1,1] it is the bottom-right cell, whose flags describe the group's outer edge.
                last = grid[entry[0]][entry[1]];
                last->isMerged = true;
                members.append(last);
            }
            if (!last)
                continue;
            const EZITableCell& anchor = grid[r][c];
            // The master is an extra cell outside the grid, kept alive by its anchor. Its member
            // links are weak because the anchor is usually a member itself, and strong links would
            // form a cycle that is never freed.
            auto master = std::make_shared<EZITableModel>();
            master->isLastRow = last->isLastRow;
            master->isLastColumn = last->isLastColumn;
            master->lineWidth = last->lineWidth;
            master->lineColor = Qt::black;
            master->mergedCells = members;
            master->antiWhite = anchor->antiWhite;
            // Without stored group text the master keeps an empty text and the default style.
            if (stored.mergeText) {
                auto styled = TableDetailRibbonModelExtension::toTableModel(*stored.mergeText);
                if (!styled)
                    return styled.error();
                master->text = (*styled)->text;
                master->textStyle = (*styled)->textStyle;
            }
            anchor->mergeMaster = master;
        }
    }
    return grid;
}

QList<QList<QRectF>> getTableCellSize(const EZITableGrid& grid)
{
    QList<QList<QRectF>> rects;
    double top = 0;
    for (const auto& row : grid) {
        if (row.isEmpty())
            continue;
        QList<QRectF> rowRects;
        double left = 0;
        for (const EZITableCell& cell : row) {
            rowRects.append(QRectF(left, top, cell->width, cell->height));
            left += cell->width;
        }
        // The last cell's height moves the next row down, so cells in a row are expected to share
        // one height.
        top += row.last()->height;
        rects.append(rowRects);
    }
    return rects;
}

QRectF getTableSize(const EZITableGrid& grid, double rotation)
{
    const auto rects = getTableCellSize(grid);
    if (rects.isEmpty())
        return {};
    // getTableCellSize leaves out empty rows, so a non-empty list has a first and a last cell to
    // read.
    const QRectF table(rects.first().first().topLeft(), rects.last().last().bottomRight());
    // Logs the size before any exchange of sides.
    llog().d(QStringLiteral("表格总大小: %1 X %2").arg(table.width()).arg(table.height()));
    // The table starts at the origin, so exchanging coordinates turns 300 × 100 into 100 × 300.
    if (rotation == 90 || rotation == 270)
        return QRectF(QPointF(table.top(), table.left()), QPointF(table.bottom(), table.right()));
    return table;
}

} // namespace TableTool
