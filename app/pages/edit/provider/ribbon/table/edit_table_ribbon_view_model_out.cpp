// The size bookkeeping of EditTableRibbonViewModel: the grid scaled to a dragged frame, the
// smallest frame the handles may reach, the line width and cell sizes given in millimetres.
#include "pages/edit/provider/ribbon/table/edit_table_ribbon_view_model.h"

#include "common/color/frame_geometry.h"
#include "common/log/llog.h"
#include "pages/edit/provider/ribbon/ribbon_combined_watch.h"

#include <algorithm>
#include <cmath>

namespace {

// 300 canvas dots: how far a column or row may shrink at most.
constexpr double kShrinkCap = 300;
// Millimetres: the start of the narrowest width or height of a merged area's cells.
constexpr double kAreaStart = 300;

// What is left for content once the cell's own line is taken off, and in the last column the
// table's closing line too: 124 with a line of 4 leaves 120, or 116 in the last column.
double innerWidth(const EZITableModel& cell)
{
    return cell.width - cell.lineWidth - (cell.isLastColumn ? cell.lineWidth : 0);
}

double innerHeight(const EZITableModel& cell)
{
    return cell.height - cell.lineWidth - (cell.isLastRow ? cell.lineWidth : 0);
}

bool isSize(std::optional<double> value)
{
    return value && std::isfinite(*value) && *value > 0;
}

} // namespace

void EditTableRibbonViewModel::updateCurrentAndLast(double width, double height, double rotation)
{
    double a = width;
    double b = height;
    // After this b is the unturned table's width and a its height.
    if (!(rotation == 90 || rotation == 270))
        std::swap(a, b);
    // Has to come before currentWidth is overwritten. The first call sets last and current alike,
    // so it yields no difference; 400 followed by 440 then gives last 400 and current 440.
    lastWidth = lastWidth == 0 ? b : currentWidth;
    lastHeight = lastHeight == 0 ? a : currentHeight;
    currentWidth = b;
    currentHeight = a;
}

void EditTableRibbonViewModel::computeNewSize(double width, double height, double rotation)
{
    if (cellGrid.isEmpty() || cellGrid.first().isEmpty())
        return;
    updateCurrentAndLast(width, height, rotation);
    const QSizeF least = minimumFrameSize(rotation);
    const RibbonCombinedKey summaryKey{ribbonUUID, RibbonEnum::value(RibbonType::table)};
    if (ribbonCombinedWatchProvider().contains(summaryKey))
        ribbonCombinedWatchProvider().read(summaryKey)->updateMinDrag(least.height(), least.width());
    // The change is shared evenly rather than in proportion: 40 more dots over two columns add 20
    // to every cell's width, whatever it was.
    const double dw = (currentWidth - lastWidth) / double(cellGrid.first().size());
    const double dh = (currentHeight - lastHeight) / double(cellGrid.size());
    if (dw == 0 && dh == 0)
        return;
    for (const auto& row : cellGrid) {
        for (const EZITableCell& cell : row) {
            cell->width += dw;
            cell->height += dh;
        }
    }
}

QSizeF EditTableRibbonViewModel::minimumFrameSize(double rotation)
{
    if (cellGrid.isEmpty() || cellGrid.first().isEmpty())
        return {};
    // The loop below reads the masters' sizes, which have to match the current cells first.
    layoutMergeMasters();
    const double m = getCanvasMargin(1);
    // The room to shrink is one value for all columns, set by the tightest cell, because
    // computeNewSize takes the same amount from every column. A holder is measured by its whole
    // area.
    double minW = kShrinkCap;
    double minH = kShrinkCap;
    for (const auto& row : cellGrid) {
        for (const EZITableCell& cell : row) {
            const EZITableModel& seen = cell->isMerged && cell->mergeMaster ? *cell->mergeMaster : *cell;
            minW = std::min(minW, innerWidth(seen) - m);
            minH = std::min(minH, innerHeight(seen) - m);
        }
    }
    // With content widths 100 and 60 and a margin of 8 the tightest cell allows 52, so the columns
    // come to 48 and 8, 56 in all before the lines.
    double a = 0;
    for (const EZITableCell& cell : cellGrid.first())
        a += innerWidth(*cell) - minW;
    double b = 0;
    for (const auto& row : cellGrid)
        b += innerHeight(*row.first()) - minH;
    // Every line stays, so a table of many columns or rows with thick lines keeps room for all of
    // them and no cell shrinks below its least size; small tables keep four lines' room.
    const double line = cellGrid.first().first()->lineWidth;
    // Two columns count four lines, five columns count six.
    a += double(std::max<qsizetype>(4, cellGrid.first().size() + 1)) * line;
    b += double(std::max<qsizetype>(4, cellGrid.size() + 1)) * line;
    if (rotation == 0 || rotation == 180)
        return QSizeF(a, b);
    return QSizeF(b, a);
}

void EditTableRibbonViewModel::updataBoardWidth(double value)
{
    const double v = std::isfinite(value) && value >= 0.4 ? value : 0.4;
    const double line = kCanvasDotsPerMM * v;
    for (const auto& row : cellGrid) {
        for (const EZITableCell& cell : row) {
            // Content sizes have to be read while the cell still has its old lineWidth. A
            // last-column width of 124 with a line of 4 holds 116, and a new line of 8 makes it
            // 132.
            const double w = innerWidth(*cell);
            const double h = innerHeight(*cell);
            cell->lineWidth = line;
            cell->width = w + line + (cell->isLastColumn ? line : 0);
            cell->height = h + line + (cell->isLastRow ? line : 0);
            if (cell->isMerged && cell->mergeMaster)
                cell->mergeMaster->lineWidth = line;
        }
    }
    change([v](TableRibbonModel& m) { m.boardW = v; });
}

void EditTableRibbonViewModel::changeSelectCellWH2(int mode, std::optional<double> width, std::optional<double> height)
{
    if (!width && !height)
        return;
    // A cell needs room inside its lines; a size at or below 0 would turn the grid inside out.
    if ((width && !isSize(width)) || (height && !isSize(height))) {
        llog().w(QStringLiteral("table cell size refused: not above 0"));
        return;
    }
    const bool none = selectedCells().isEmpty();
    const QList<int> rc = getFirstSelectRowCol();
    const int r = rc[0];
    const int c = rc[1];
    // Area members and their content sizes are read from the record, not the grid, so grid edits
    // not yet written back are not seen. The copy also has to outlive the pointers that `stored`
    // returns.
    const TableRibbonModel model = state();
    const auto stored = [&model](int row, int column) -> const TableDetailRibbonModel* {
        if (row < 0 || row >= model.dataArray.size() || column < 0 || column >= model.dataArray[row].size())
            return nullptr;
        return &model.dataArray[row][column];
    };
    const TableDetailRibbonModel* cell = stored(r, c);
    if (!cell)
        return;
    double gW = kAreaStart;
    double gH = kAreaStart;
    QList<int> rows;
    QList<int> columns;
    const bool area = !cell->joinModelPosition.isEmpty();
    for (const auto& p : cell->joinModelPosition) {
        const TableDetailRibbonModel* member = p.size() >= 2 ? stored(p[0], p[1]) : nullptr;
        if (!member)
            continue;
        gW = std::min(gW, member->contentW);
        gH = std::min(gH, member->contentH);
        if (!rows.contains(p[0]))
            rows.append(p[0]);
        if (!columns.contains(p[1]))
            columns.append(p[1]);
    }
    const double boardW = model.boardW;
    // Used for areas only, where a step sets all their columns or rows to the narrowest one plus
    // or minus 0.1, and a typed size is divided among them: 30 over three columns gives 10 each. A
    // plain cell takes the given value in every mode.
    const auto pick = [mode](double given, double narrowest, qsizetype lines) {
        if (mode == 0)
            return narrowest + 0.1;
        if (mode == 1)
            return narrowest - 0.1;
        return given / double(std::max<qsizetype>(1, lines));
    };
    if (width) {
        const double w = area ? pick(*width, gW, columns.size()) : *width;
        if (!area)
            columns = {c};
        // A step down may reach 0 or less, from 0.1 for instance; the grid then keeps its widths.
        if (w > 0) {
            for (const auto& row : cellGrid) {
                for (const EZITableCell& one : row) {
                    // With nothing selected every column is set. A width of 10 and a line of 0.5
                    // make 10.5 millimetres, or 11 in the last column, before the change to dots.
                    if (none || columns.contains(one->column))
                        one->width = kCanvasDotsPerMM * (w + (one->isLastColumn ? 2 * boardW : boardW));
                }
            }
        }
    }
    if (height) {
        const double h = area ? pick(*height, gH, rows.size()) : *height;
        if (!area)
            rows = {r};
        if (h > 0) {
            for (const auto& row : cellGrid) {
                for (const EZITableCell& one : row) {
                    if (none || rows.contains(one->row))
                        one->height = kCanvasDotsPerMM * (h + (one->isLastRow ? 2 * boardW : boardW));
                }
            }
        }
    }
}
