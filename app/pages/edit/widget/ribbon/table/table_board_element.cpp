/*
 * Draws a table in two passes over the view model's grid: first the cells outside merged areas,
 * then the merged areas through their masters. Both passes use the same rectangles and selection,
 * and hand the drawing to TableRibbonCellWidget. The loops are bounded by the rectangles as well
 * as the grid, so a difference in size leaves cells out instead of reading past an end.
 */
#include "pages/edit/widget/ribbon/table/table_board_element.h"

#include "common/log/llog.h"
#include "pages/edit/provider/ribbon/table/edit_table_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_table_ribbon_widget.h"
#include "pages/edit/widget/ribbon/table/table_ribbon_cell_widget.h"

#include <QPainter>

TableBoardElement::TableBoardElement(std::shared_ptr<EditTableRibbonWidget> view)
    : ViewBoardElement(view)
    , m_table(view->tableViewModel())
{
    Q_ASSERT(m_table);
}

void TableBoardElement::paintContent(QPainter& painter, const QSizeF&) const
{
    if (firstPaintOfRevision()) {
        llog().d(QStringLiteral("  table build ~~~~~~~~~~~~~~"));
        llog().d(QStringLiteral("  ribbonViewModel hash (") + QString::number(quintptr(m_table)) + QLatin1Char(')'));
    }
    paint(painter, *m_table);
}

void TableBoardElement::paint(QPainter& painter, EditTableRibbonViewModel& table)
{
    if (table.cellGrid.isEmpty())
        return;
    // The second pass reads each master's width and height, so the masters are laid out before
    // anything is drawn.
    table.layoutMergeMasters();
    const auto rects = table.getTableCellSize();
    const QList<QList<int>> selected = table.selectedCells();
    painter.save();
    // The cell lines are filled rectangles and get hard edges this way; text keeps its smoothing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (int i = 0; i < rects.size() && i < table.cellGrid.size(); ++i) {
        for (int j = 0; j < rects[i].size() && j < table.cellGrid[i].size(); ++j) {
            const EZITableModel& cell = *table.cellGrid[i][j];
            // Merged cells are drawn once, by their area's master.
            if (cell.isMerged)
                continue;
            TableRibbonCellWidget(cell, rects[i][j], selected.contains(QList<int>{i, j})).paint(painter);
        }
    }
    for (int i = 0; i < rects.size() && i < table.cellGrid.size(); ++i) {
        for (int j = 0; j < rects[i].size() && j < table.cellGrid[i].size(); ++j) {
            const EZITableModel& cell = *table.cellGrid[i][j];
            if (!cell.isMerged || !cell.mergeMaster || cell.mergeMaster->mergedCells.isEmpty())
                continue;
            // Members are held weakly, so the first one may be gone; the area then has no position
            // and is skipped.
            const auto first = cell.mergeMaster->mergedCells.first().lock();
            if (!first || first->row >= rects.size() || first->column >= rects[first->row].size())
                continue;
            // Position comes from the first member, size from the master: with the first member at
            // row 1, column 2, the area starts at the corner of rects[1][2].
            const QRectF area(rects[first->row][first->column].topLeft(),
                              QSizeF(cell.mergeMaster->width, cell.mergeMaster->height));
            TableRibbonCellWidget(*cell.mergeMaster, area, selected.contains(QList<int>{i, j})).paint(painter);
        }
    }
    painter.restore();
}
