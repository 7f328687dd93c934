/*
 * Keeps a table in two forms: the record in the state, and cellGrid, the working cells parsed from
 * it. A record that arrives for parsing is repaired, turned into the grid and then stored; changes
 * made on the grid reach the record through updateStateDataArray, while jsonModel reads the grid
 * directly. Taps are mapped to a cell and kept as row and column pairs in the record. The holder
 * also watches the label's selected tags and ends multi-select when its own element drops out of
 * them.
 */
#include "pages/edit/provider/ribbon/table/edit_table_ribbon_view_model.h"

#include "common/log/llog.h"
#include "pages/edit/provider/edit_tap_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_combined_watch.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Changes the cell in place and returns whether anything had to be changed, so the caller can log
// once for the whole table.
bool repairCell(TableDetailRibbonModel& cell)
{
    bool repaired = false;
    for (double* side : {&cell.contentW, &cell.contentH}) {
        // The finite test is needed besides the comparison, because NaN <= 0 is false and infinity
        // is positive.
        if (!std::isfinite(*side) || *side <= 0) {
            *side = EditTableRibbonViewModel::kMinCellMM;
            repaired = true;
        }
    }
    if (!RibbonEnum::fromValue<TextAlignmentType>(cell.textAlignment).ok()) {
        cell.textAlignment = RibbonEnum::value(TextAlignmentType::left);
        repaired = true;
    }
    return repaired;
}

// Log text for a selection: the pairs 0, 1 and 2, 3 give [[0, 1], [2, 3]], and an empty list gives
// [].
QString pairsText(const QList<QList<int>>& pairs)
{
    QStringList parts;
    for (const auto& p : pairs) {
        QStringList numbers;
        for (int v : p)
            numbers.append(QString::number(v));
        parts.append(QLatin1Char('[') + numbers.join(QStringLiteral(", ")) + QLatin1Char(']'));
    }
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The 1 × 1 probe of a tap lies inside when all four of its corners do (right and bottom edges
// excluded).
bool containsProbe(const QRectF& rect, const QPointF& probe)
{
    // A cell from 0 to 10 takes x from 0 up to, but not including, 9: at 9 the test 9 + 1 < 10
    // fails.
    return probe.x() >= rect.left() && probe.x() + 1 < rect.right() && probe.y() >= rect.top()
           && probe.y() + 1 < rect.bottom();
}

} // namespace

// Works on its own copy and returns it. Rows are filled to equal length first, so that the cell
// checks also cover the added cells; the merge areas are compared afterwards.
TableRibbonModel repairedTable(TableRibbonModel model)
{
    bool repaired = false;
    qsizetype columns = 0;
    for (const auto& row : model.dataArray)
        columns = std::max(columns, row.size());
    // The table has no rows or only empty ones; only the second case counts as a repair.
    if (columns == 0) {
        repaired = !model.dataArray.isEmpty();
        model.dataArray.clear();
    }
    for (auto& row : model.dataArray) {
        if (row.size() < columns) {
            // Fills with default cells up to the widest row: rows of 3 and 1 cells become 3 and 3.
            row.resize(columns);
            repaired = true;
        }
        for (auto& cell : row) {
            repaired |= repairCell(cell);
            if (cell.mergeText) {
                TableDetailRibbonModel group = *cell.mergeText;
                if (repairCell(group)) {
                    cell.mergeText = group;
                    repaired = true;
                }
            }
        }
    }
    // Merge areas may not share cells: the first area, in reading order, keeps them; a later one
    // that overlaps it is dissolved into plain cells.
    QSet<QPair<int, int>> claimed;
    for (auto& row : model.dataArray) {
        for (auto& cell : row) {
            if (cell.joinModelPosition.isEmpty())
                continue;
            QList<QPair<int, int>> area;
            for (const auto& p : cell.joinModelPosition)
                if (p.size() == 2)
                    area.append({p[0], p[1]});
            // If one area holds 0, 0 and 0, 1 and a later one 0, 1 and 0, 2, the later one is
            // dissolved. It claims nothing, so a third area may still take 0, 2.
            const bool overlaps = std::any_of(area.cbegin(), area.cend(), [&](const auto& p) { return claimed.contains(p); });
            if (overlaps) {
                cell.joinModelPosition.clear();
                cell.mergeText = std::nullopt;
                repaired = true;
                continue;
            }
            for (const auto& p : area)
                claimed.insert(p);
        }
    }
    if (!std::isfinite(model.boardW) || model.boardW <= 0) {
        model.boardW = 0.4;
        repaired = true;
    }
    if (repaired)
        llog().w(QStringLiteral("table ") + model.ribbonUUID + QStringLiteral(" repaired: rows filled, sizes or alignments out of range or merge areas overlapping"));
    return model;
}

// The key is moved into m_tableKey after the other initialisers have copied from it; members are
// initialised in declaration order, so m_tableKey must stay declared after the two ids.
EditTableRibbonViewModel::EditTableRibbonViewModel(EditTableRibbonKey key)
    : RibbonRecordViewModel(key.model)
    , localUUID(key.localUUID)
    , ribbonUUID(key.ribbonUUID)
    , m_tableKey(std::move(key))
{
}

EditTableRibbonViewModel::~EditTableRibbonViewModel() = default;

TableRibbonModel EditTableRibbonViewModel::build()
{
    m_selectionWatch = editTapRibbonViewModelProvider().read(localUUID)->watch(
        [this](const RibbonTagList& list) { selectionChanged(list.tags); });
    TableRibbonModel model = repairedTable(m_tableKey.model);
    // Uses the local record because the state does not exist until build returns.
    rebuildGrid(model);
    return model;
}

// Cells that cannot be parsed leave an empty grid with both counts at 0. The column count comes
// from the first row, which relies on repairedTable having made the rows equally long.
void EditTableRibbonViewModel::rebuildGrid(const TableRibbonModel& model)
{
    auto grid = TableTool::parserComponent(model.dataArray, model.boardW);
    if (!grid.ok()) {
        llog().e(QStringLiteral("table cells unreadable: ") + grid.error().message);
        cellGrid.clear();
    } else {
        cellGrid = std::move(grid.value());
    }
    rowCount = int(cellGrid.size());
    columnCount = cellGrid.isEmpty() ? 0 : int(cellGrid.first().size());
}

void EditTableRibbonViewModel::selectionChanged(const QList<RibbonTag>& tags)
{
    const auto has = [this](const QList<RibbonTag>& list) {
        return std::any_of(list.begin(), list.end(), [this](const RibbonTag& t) { return t.ribbonUUID == ribbonUUID; });
    };
    // Compared with the previous list, so only the step from selected to not selected ends
    // multi-select; an element that was not selected before is left alone.
    const bool was = has(lastSelectedTags);
    lastSelectedTags = tags;
    if (was && !has(tags))
        mulitSelect(false);
}

void EditTableRibbonViewModel::updateModel(const RibbonModel& model)
{
    if (const auto* table = std::get_if<TableRibbonModel>(&model)) {
        updateModel(*table, true);
        return;
    }
    RibbonRecordViewModel::updateModel(model);
}

// With parserToWidgetDataArray false the record is stored unrepaired and cellGrid stays as it is,
// so the caller must already have the two in step.
void EditTableRibbonViewModel::updateModel(const TableRibbonModel& model, bool parserToWidgetDataArray)
{
    // Has the first build done before the grid is replaced; a build running later would fill the
    // grid from the key's record again.
    state();
    if (!parserToWidgetDataArray) {
        setState(model);
        return;
    }
    const TableRibbonModel repaired = repairedTable(model);
    // The grid is ready before setState, so a watcher that reacts to the new record finds matching
    // cells.
    rebuildGrid(repaired);
    setState(repaired);
}

QList<QList<TableDetailRibbonModel>> EditTableRibbonViewModel::gridDataArray() const
{
    QList<QList<TableDetailRibbonModel>> rows;
    rows.reserve(cellGrid.size());
    for (const auto& row : cellGrid) {
        QList<TableDetailRibbonModel> cells;
        cells.reserve(row.size());
        for (const EZITableCell& cell : row)
            cells.append(cell->transformToRibbonModel(cellGrid));
        rows.append(cells);
    }
    return rows;
}

QString EditTableRibbonViewModel::jsonModel(const EditRibbonLocationModel& frame)
{
    // The cells are taken from the grid, so the JSON includes grid changes that
    // updateStateDataArray has not yet copied into the record.
    TableRibbonModel model = state();
    model.dataArray = gridDataArray();
    return ribbonModelToJsonText(ribbonModelWithFrame(model, frame));
}

void EditTableRibbonViewModel::updateStateDataArray()
{
    change([this](TableRibbonModel& m) { m.dataArray = gridDataArray(); });
    // The summary exists while the element's view watches it; a holder alone makes none.
    const RibbonCombinedKey summaryKey{ribbonUUID, RibbonEnum::value(RibbonType::table)};
    if (ribbonCombinedWatchProvider().contains(summaryKey))
        ribbonCombinedWatchProvider().read(summaryKey)->updateRibbonModel(state());
}

void EditTableRibbonViewModel::setSelectList(const QList<QList<int>>& list)
{
    change([&list](TableRibbonModel& m) { m.selectList = list; });
}

EZITableCell EditTableRibbonViewModel::cellAt(int row, int column) const
{
    if (row < 0 || row >= cellGrid.size() || column < 0 || column >= cellGrid[row].size())
        return nullptr;
    return cellGrid[row][column];
}

// Drops pairs that no longer point into the grid: after a table shrinks to 2 rows, a stored 2, 0
// is left out. The stored list itself is not changed.
QList<QList<int>> EditTableRibbonViewModel::selectedCells()
{
    QList<QList<int>> inside;
    for (const auto& pair : state().selectList) {
        if (pair.size() >= 2 && cellAt(pair[0], pair[1]))
            inside.append({pair[0], pair[1]});
    }
    return inside;
}

QList<int> EditTableRibbonViewModel::getFirstSelectRowCol()
{
    const auto selected = selectedCells();
    return selected.isEmpty() ? QList<int>{0, 0} : selected.first();
}

// Gives each merge master the size of its whole area, from the left and top of its first merged
// cell to the right and bottom of its last, so mergedCells must run from the top-left to the
// bottom-right cell. With a first cell starting at 10 and a last one ending at 42 the width is 32.
// A group whose end cells are gone or outside the layout keeps its old size.
void EditTableRibbonViewModel::layoutMergeMasters()
{
    const auto rects = getTableCellSize();
    const auto rectOf = [&rects](const EZITableModel& cell) -> std::optional<QRectF> {
        if (cell.row < 0 || cell.row >= rects.size() || cell.column < 0 || cell.column >= rects[cell.row].size())
            return std::nullopt;
        return rects[cell.row][cell.column];
    };
    for (const auto& row : cellGrid) {
        for (const EZITableCell& cell : row) {
            if (!cell->isMerged || !cell->mergeMaster || cell->mergeMaster->mergedCells.isEmpty())
                continue;
            EZITableModel& master = *cell->mergeMaster;
            const auto first = master.mergedCells.first().lock();
            const auto last = master.mergedCells.last().lock();
            if (!first || !last)
                continue;
            const auto a = rectOf(*first);
            const auto b = rectOf(*last);
            if (!a || !b)
                continue;
            master.width = b->right() - a->left();
            master.height = b->bottom() - a->top();
        }
    }
}

void EditTableRibbonViewModel::updateSelect(const QPointF& position, double rotation)
{
    if (cellGrid.isEmpty())
        return;
    // Must come before the hit test, which reads the width and height of the merge masters.
    layoutMergeMasters();
    const auto rects = getTableCellSize();
    const QRectF table = getTableSize(0);
    const double w = table.width();
    const double h = table.height();
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below; 450 becomes 90.
    double r = std::fmod(rotation, 360.0);
    if (r < 0)
        r += 360;
    // The probe's top-left corner in the unturned table: the 1 × 1 square under the pointer
    // turns with the table, so the flipped axes start one dot earlier.
    const double x = position.x();
    const double y = position.y();
    QPointF probe(x, y);
    // In an unturned table 100 wide and 40 high, a tap at 5, 30 under 90 degrees becomes 30, 34,
    // as 40 - 5 - 1 = 34. Angles other than these three use the position as it is.
    if (r == 90)
        probe = QPointF(y, h - x - 1);
    else if (r == 180)
        probe = QPointF(w - x - 1, h - y - 1);
    else if (r == 270)
        probe = QPointF(w - y - 1, x);

    for (int i = 0; i < rects.size() && i < cellGrid.size(); ++i) {
        for (int j = 0; j < rects[i].size() && j < cellGrid[i].size(); ++j) {
            const EZITableModel& cell = *cellGrid[i][j];
            QRectF hit = rects[i][j];
            if (cell.isMerged && cell.mergeMaster)
                hit.setSize(QSizeF(cell.mergeMaster->width, cell.mergeMaster->height));
            if (!containsProbe(hit, probe))
                continue;
            tapRow = i;
            tapColumn = j;
            QList<QList<int>> list = selectedCells();
            const QList<int> pair{i, j};
            // With multi-select a tap toggles: tapping 1, 1 while 0, 0 and 1, 1 are selected
            // leaves 0, 0. Without it the tapped cell becomes the whole selection, and tapping it
            // again keeps it selected.
            if (state().mutliSelect) {
                if (list.contains(pair))
                    list.removeAll(pair);
                else
                    list.append(pair);
            } else {
                list = {pair};
            }
            setSelectList(list);
            llog().d(QStringLiteral("tmpSelectList ") + pairsText(list));
            // The first hit ends the search; a tap that hits no cell changes neither the selection
            // nor tapRow and tapColumn.
            return;
        }
    }
}

// Switching off clears the selection in the same state change; switching on keeps the cells
// already selected.
void EditTableRibbonViewModel::mulitSelect(bool on)
{
    change([on](TableRibbonModel& m) {
        m.mutliSelect = on;
        if (!on)
            m.selectList.clear();
    });
}

EditTableRibbonViewModelFamily& editTableRibbonViewModelProvider()
{
    static EditTableRibbonViewModelFamily family(
        [](const EditTableRibbonKey& key) { return std::make_shared<EditTableRibbonViewModel>(key); });
    return family;
}
