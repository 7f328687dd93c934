// Rows and columns added after the last one or the last one removed, and merging and splitting
// of cells, on the working grid of EditTableRibbonViewModel.
#include "pages/edit/provider/ribbon/table/edit_table_ribbon_view_model.h"

#include <algorithm>

namespace {

// Grows, shrinks, merges and splits the working grid in place. Each cell's width and height
// include one line, and a second one in the last column or last row, so adding or deleting moves
// the isLastRow and isLastColumn flags together with that line. A merged area is a master owned by
// one holder cell through mergeMaster, with weak links to its members. Deleting, merging and
// splitting also set the selection, but the changed cells are left for the caller to write back
// with updateStateDataArray.
EZITableCell newCell(int row, int column, double lineWidth)
{
    auto cell = std::make_shared<EZITableModel>();
    cell->row = row;
    cell->column = column;
    cell->lineWidth = lineWidth;
    cell->lineColor = Qt::black;
    return cell;
}

// Locks the weak links in their stored order and skips expired ones, so the members stay alive
// while the returned list exists.
QList<std::shared_ptr<EZITableModel>> membersOf(const EZITableModel& master)
{
    QList<std::shared_ptr<EZITableModel>> members;
    for (const auto& weak : master.mergedCells) {
        if (auto member = weak.lock())
            members.append(member);
    }
    return members;
}

// Every position of `all` inside the bounding box of `chosen`, in the order of `all`.
QList<QList<int>> calculateIncludedPoints(const QList<QList<int>>& all, const QList<QList<int>>& chosen)
{
    if (all.isEmpty() || chosen.isEmpty())
        return {};
    // Positions are {row, column}. Chosen {0,1} and {2,0} give rows 0 to 2 and columns 0 to 1, so
    // a grid of that size or larger yields six positions.
    int top = chosen.first()[0], bottom = top, left = chosen.first()[1], right = left;
    for (const auto& p : chosen) {
        top = std::min(top, p[0]);
        bottom = std::max(bottom, p[0]);
        left = std::min(left, p[1]);
        right = std::max(right, p[1]);
    }
    QList<QList<int>> included;
    for (const auto& p : all) {
        if (p[0] >= top && p[0] <= bottom && p[1] >= left && p[1] <= right)
            included.append(p);
    }
    return included;
}

// Dissolves one area: its holder cell takes the area's text and style and becomes plain; the
// positions of all its members go into `chosen`.
void dissolveInto(EZITableModel& holder, QList<QList<int>>& chosen)
{
    // The reference points into the object that holder.mergeMaster owns, so text and style have to
    // be copied before that pointer is cleared below. Members other than the holder keep isMerged
    // set; mergeCell marks them again, as its box covers every position put into `chosen`.
    const EZITableModel& master = *holder.mergeMaster;
    for (const auto& member : membersOf(master)) {
        const QList<int> p{member->row, member->column};
        if (!chosen.contains(p))
            chosen.append(p);
    }
    holder.text = master.text;
    holder.textStyle = master.textStyle;
    holder.isMerged = false;
    holder.mergeMaster = nullptr;
    holder.mergedCells.clear();
}

} // namespace

bool EditTableRibbonViewModel::insertRowAtLast()
{
    if (cellGrid.isEmpty() || cellGrid.size() >= kMaxLines || cellGrid.last().isEmpty())
        return false;
    const int n = int(cellGrid.size()) - 1;
    const EZITableModel& ref = *cellGrid[n].last();
    // Read before the old last row gives up its bottom line. With a height of 84 and a line of 4
    // the new row gets 84 and the old one drops to 80, so the table grows by 80.
    const double h = cellGrid[n].first()->height;
    const auto& first = cellGrid.first();
    QList<EZITableCell> added;
    for (int i = 0; i < first.size(); ++i) {
        EZITableCell cell = newCell(n + 1, i, ref.lineWidth);
        cell->isLastRow = true;
        cell->isLastColumn = i == first.size() - 1;
        cell->width = first[i]->width;
        cell->height = h;
        added.append(cell);
    }
    for (const EZITableCell& cell : cellGrid[n]) {
        cell->isLastRow = false;
        cell->height -= cell->lineWidth;
    }
    // An area that reached the old last row no longer ends at the table's bottom, so its master
    // loses the flag too.
    for (const auto& row : cellGrid) {
        for (const EZITableCell& cell : row) {
            if (!cell->mergeMaster)
                continue;
            const auto members = membersOf(*cell->mergeMaster);
            if (std::any_of(members.begin(), members.end(), [n](const auto& m) { return m->row == n; }))
                cell->mergeMaster->isLastRow = false;
        }
    }
    // Appended only now because `first` refers to a row inside cellGrid, and growing the list may
    // move its rows.
    cellGrid.append(added);
    rowCount = int(cellGrid.size());
    return true;
}

bool EditTableRibbonViewModel::insertColumnAtLast()
{
    if (cellGrid.isEmpty() || cellGrid.last().isEmpty() || cellGrid.last().size() >= kMaxLines
        || cellGrid.first().isEmpty())
        return false;
    const int a = int(cellGrid.first().size()) - 1;
    const double lineWidth = cellGrid.last().last()->lineWidth;
    const double w = cellGrid.first()[a]->width;
    // Has to run before the new cells are appended: a member counts as lying at the right edge
    // when it is the last cell of its row, and after the append that would be the new cell.
    for (const auto& row : cellGrid) {
        for (const EZITableCell& cell : row) {
            if (!cell->mergeMaster)
                continue;
            for (const auto& member : membersOf(*cell->mergeMaster)) {
                if (member->row >= 0 && member->row < cellGrid.size() && cellGrid[member->row].last() == member)
                    cell->mergeMaster->isLastColumn = false;
            }
        }
    }
    for (int i = 0; i < cellGrid.size(); ++i) {
        EZITableModel& last = *cellGrid[i].last();
        last.isLastColumn = false;
        // The right edge line passes to the new cell: from 124 with a line of 4 the old cell goes
        // to 120, while w, read earlier, still holds 124.
        last.width -= last.lineWidth;
        EZITableCell cell = newCell(i, a + 1, lineWidth);
        cell->isLastRow = i == cellGrid.size() - 1;
        cell->isLastColumn = true;
        cell->width = w;
        cell->height = cellGrid[i].first()->height;
        cellGrid[i].append(cell);
    }
    columnCount = int(cellGrid.first().size());
    return true;
}

void EditTableRibbonViewModel::deleteLastRow()
{
    if (cellGrid.size() < 2)
        return;
    QList<EZITableCell> removed = cellGrid.takeLast();
    for (const EZITableCell& cell : removed)
        cell->isRemoved = true;
    for (int i = 0; i < cellGrid.size(); ++i) {
        const bool last = i == cellGrid.size() - 1;
        for (const EZITableCell& cell : cellGrid[i]) {
            // The flag is tested so that the line is added once, on the change of role: 80 with a
            // line of 4 becomes 84, which undoes what insertRowAtLast took away.
            if (last && !cell->isLastRow) {
                cell->isLastRow = true;
                cell->height += cell->lineWidth;
            } else if (!last && cell->isLastRow) {
                cell->isLastRow = false;
                cell->height -= cell->lineWidth;
            }
        }
    }
    // Comes after the flags are set, because a surviving area copies isLastRow and isLastColumn
    // from its last member.
    handleJoinCell(removed);
    rowCount = int(cellGrid.size());
    // Cells that went are no longer selected.
    if (selectedCells() != state().selectList)
        setSelectList(selectedCells());
}

void EditTableRibbonViewModel::deleteLastColumn()
{
    if (cellGrid.isEmpty() || cellGrid.first().size() < 2)
        return;
    QList<EZITableCell> removed;
    for (auto& row : cellGrid) {
        if (row.isEmpty())
            continue;
        removed.append(row.takeLast());
        removed.last()->isRemoved = true;
    }
    for (auto& row : cellGrid) {
        for (int j = 0; j < row.size(); ++j) {
            EZITableModel& cell = *row[j];
            const bool last = j == row.size() - 1;
            if (last && !cell.isLastColumn) {
                cell.isLastColumn = true;
                cell.width += cell.lineWidth;
            } else if (!last && cell.isLastColumn) {
                cell.isLastColumn = false;
                cell.width -= cell.lineWidth;
            }
        }
    }
    handleJoinCell(removed);
    if (!cellGrid.first().isEmpty())
        columnCount = int(cellGrid.first().size());
    if (selectedCells() != state().selectList)
        setSelectList(selectedCells());
}

void EditTableRibbonViewModel::handleJoinCell(const QList<EZITableCell>& removed)
{
    for (const auto& row : cellGrid) {
        for (const EZITableCell& cell : row) {
            // mergeCell gives the master to one cell only, so its area is handled once, through
            // that holder.
            if (!cell->isMerged || !cell->mergeMaster)
                continue;
            EZITableModel& master = *cell->mergeMaster;
            master.mergedCells.removeIf([&removed](const std::weak_ptr<EZITableModel>& weak) {
                const auto member = weak.lock();
                return !member || removed.contains(member);
            });
            const auto members = membersOf(master);
            if (members.size() >= 2) {
                // mergeCell lists members row by row, so the first is the top left and the last
                // the bottom right. A two by two area that loses its lower row keeps {0,0} and
                // {0,1} and takes its edge flags from {0,1}.
                master.row = members.first()->row;
                master.column = members.first()->column;
                master.isLastRow = members.last()->isLastRow;
                master.isLastColumn = members.last()->isLastColumn;
                continue;
            }
            // One cell left is no area: it shows its own text again.
            for (const auto& member : members)
                member->isMerged = false;
            cell->isMerged = false;
            cell->mergeMaster = nullptr;
        }
    }
}

void EditTableRibbonViewModel::mergeCell()
{
    QList<QList<int>> all;
    for (const auto& row : cellGrid)
        for (const EZITableCell& cell : row)
            all.append({cell->row, cell->column});
    const QList<QList<int>> selected = selectedCells();
    QList<QList<int>> chosen = selected;
    // Every area the box meets is dissolved first, so that the new area covers it whole and no
    // cell belongs to two areas; the box grows with each area taken in.
    bool grew = true;
    // Ends because every further pass follows one that dissolved an area, and none is created
    // here. With {0,0} and {0,1} chosen, an area over {0,1} and {1,1} widens the box to two rows,
    // and the next pass then finds an area over {1,0} and {2,0}.
    while (grew) {
        grew = false;
        const QList<QList<int>> box = calculateIncludedPoints(all, chosen);
        for (const auto& row : cellGrid) {
            for (const EZITableCell& cell : row) {
                if (!cell->isMerged || !cell->mergeMaster)
                    continue;
                const auto members = membersOf(*cell->mergeMaster);
                const bool meets = selected.contains(QList<int>{cell->row, cell->column})
                                   || std::any_of(members.begin(), members.end(), [&box](const auto& m) {
                                          return box.contains(QList<int>{m->row, m->column});
                                      });
                if (!meets)
                    continue;
                dissolveInto(*cell, chosen);
                grew = true;
            }
        }
    }
    const QList<QList<int>> included = calculateIncludedPoints(all, chosen);
    if (included.isEmpty())
        return;
    QList<std::weak_ptr<EZITableModel>> members;
    for (const auto& p : included) {
        const EZITableCell cell = cellAt(p[0], p[1]);
        cell->isMerged = true;
        members.append(cell);
    }
    const EZITableCell first = cellAt(included.first()[0], included.first()[1]);
    const EZITableCell last = cellAt(included.last()[0], included.last()[1]);
    auto master = std::make_shared<EZITableModel>();
    master->row = first->row;
    master->column = first->column;
    master->isLastRow = last->isLastRow;
    master->isLastColumn = last->isLastColumn;
    master->lineWidth = last->lineWidth;
    master->lineColor = Qt::black;
    master->antiWhite = first->antiWhite;
    master->mergedCells = members;
    // The area takes the top left cell's text; the other members keep theirs underneath until
    // splitCell clears them.
    master->text = first->text;
    master->textStyle = first->textStyle;
    // The holder's pointer is the strong link that keeps the master alive. The master refers back
    // weakly, so no ownership cycle arises.
    first->mergeMaster = master;
    first->isMerged = true;
    // Leaves just the holder selected, which is what splitCell needs to find the area again.
    setSelectList({{first->row, first->column}});
}

void EditTableRibbonViewModel::splitCell()
{
    const QList<QList<int>> selected = selectedCells();
    if (selected.size() != 1)
        return;
    const EZITableCell holder = cellAt(selected.first()[0], selected.first()[1]);
    // A member that is not the holder cell stays as it is.
    if (!holder || !holder->mergeMaster)
        return;
    const EZITableCell master = holder->mergeMaster;
    // The holder is a member too and loses its text here, so the area's text has to be put back
    // afterwards.
    for (const auto& member : membersOf(*master)) {
        member->isMerged = false;
        member->text.clear();
    }
    holder->isMerged = false;
    holder->text = master->text;
    holder->textStyle = master->textStyle;
    holder->mergeMaster = nullptr;
    for (int i = 0; i < cellGrid.size(); ++i) {
        for (int j = 0; j < cellGrid[i].size(); ++j) {
            cellGrid[i][j]->isLastRow = i == cellGrid.size() - 1;
            cellGrid[i][j]->isLastColumn = j == cellGrid[i].size() - 1;
        }
    }
    setSelectList({});
}
