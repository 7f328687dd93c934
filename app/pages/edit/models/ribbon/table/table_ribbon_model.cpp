/*
 * Reads and writes a table element, with most of the work in turning the stored rows into a
 * bounded, rectangular grid. Reading checks the dimensions, parses and pads the cells, then
 * removes merge positions outside the finished grid. Both public readers run the same private
 * function inside JsonText::catching, so failures come back as a ModelResult. The selection and
 * the identity are accepted on reading but not written back.
 */
#include "pages/edit/models/ribbon/table/table_ribbon_model.h"

#include <algorithm>

namespace {

using Grid = QList<QList<TableDetailRibbonModel>>;

// Rows shorter than the longest are filled with default cells, so that the grid is rectangular;
// a grid without any cell is refused. The bounds are checked before anything is read or
// padded: padding multiplies the rows by the longest row, so a small text could ask for a huge
// grid.
Grid readGrid(const JsonReader& r, const char* key)
{
    const Json& rows = r.requireArray(r.require(key), key);
    const qsizetype rowCount = qsizetype(rows.size());
    if (rowCount > TableRibbonModel::kMaxRows)
        r.fail(key, "has more rows than a table may hold");
    // The longest row sets the width of the grid. Rows of 3 and 1 cells give 3 columns, so the
    // second row later gains two default cells.
    qsizetype columns = 0;
    for (const Json& row : rows) {
        r.requireArray(row, key);
        columns = std::max(columns, qsizetype(row.size()));
    }
    if (columns > TableRibbonModel::kMaxColumns)
        r.fail(key, "has a row longer than a table may hold");
    // The two earlier bounds keep this product at 1,000,000 or less, so it cannot overflow. The
    // test still matters: 1000 rows with a single row of 11 cells pass both bounds but would pad
    // to 11,000 cells.
    if (rowCount * columns > TableRibbonModel::kMaxCells)
        r.fail(key, "has more cells than a table may hold");
    // Zero columns covers an array without rows as well as one whose rows are all empty.
    if (columns == 0)
        r.fail(key, "must hold at least one cell");
    Grid grid;
    grid.reserve(rowCount);
    for (const Json& row : rows) {
        QList<TableDetailRibbonModel> cells;
        cells.reserve(columns);
        // One unreadable cell fails the whole table; it is not replaced by a default.
        for (const Json& cell : row)
            cells.append(JsonText::take(TableDetailRibbonModel::fromJson(cell)));
        while (cells.size() < columns)
            cells.append(TableDetailRibbonModel{});
        grid.append(cells);
    }
    return grid;
}

// Drops merge positions that name no cell of the grid.
void repairMerges(Grid& grid)
{
    const qsizetype rows = grid.size();
    // The first row can stand for all rows because readGrid has already padded them to equal
    // length.
    const qsizetype columns = grid.isEmpty() ? 0 : grid.first().size();
    for (QList<TableDetailRibbonModel>& row : grid) {
        for (TableDetailRibbonModel& cell : row) {
            if (cell.joinModelPosition.isEmpty())
                continue;
            cell.joinModelPosition.removeIf([&](const QList<int>& p) {
                // The size test guards the two index reads, so entries with fewer than two numbers
                // are kept here; TableTool::parserComponent skips them. In a grid of 3 columns,
                // [0, 2] stays and [0, 3] goes.
                return p.size() >= 2 && (p[0] < 0 || p[0] >= rows || p[1] < 0 || p[1] >= columns);
            });
        }
    }
}

Json writeGrid(const Grid& grid)
{
    Json rows = Json::array();
    for (const QList<TableDetailRibbonModel>& row : grid)
        rows.push_back(JsonWrite::records(row));
    return rows;
}

TableRibbonModel readTableRibbonModel(const Json& json)
{
    const JsonReader r(json, "TableRibbonModel");
    TableRibbonModel m;
    // The frame and the grid have no fallback, unlike the fields read with a default.
    m.x = r.requiredReal("x");
    m.y = r.requiredReal("y");
    m.width = r.requiredReal("width");
    m.height = r.requiredReal("height");
    m.isLock = r.boolean("isLock", false);
    m.rotation = r.real("rotation", 0);
    m.dataArray = readGrid(r, "dataArray");
    m.antiWhite = r.boolean("antiWhite", false);
    m.boardW = r.real("boardW", 0.4);
    m.ribbonUUID = r.text("ribbonUUID");
    m.selectList = r.int32Pairs("selectList");
    m.mutliSelect = r.boolean("mutliSelect", false);
    // Must follow readGrid, since a position may name a cell that exists only through padding.
    repairMerges(m.dataArray);
    return m;
}

} // namespace

// Writes nine keys and leaves out ribbonUUID, selectList and mutliSelect, so a round trip through
// this JSON loses them.
Json TableRibbonModel::toJson() const
{
    Json j = JsonWrite::object(9);
    JsonWrite::add(j, "x", JsonWrite::of(x));
    JsonWrite::add(j, "y", JsonWrite::of(y));
    JsonWrite::add(j, "width", JsonWrite::of(width));
    JsonWrite::add(j, "height", JsonWrite::of(height));
    JsonWrite::add(j, "isLock", JsonWrite::of(isLock));
    JsonWrite::add(j, "rotation", JsonWrite::of(rotation));
    JsonWrite::add(j, "dataArray", writeGrid(dataArray));
    JsonWrite::add(j, "antiWhite", JsonWrite::of(antiWhite));
    JsonWrite::add(j, "boardW", JsonWrite::of(boardW));
    return j;
}

ModelResult<TableRibbonModel> TableRibbonModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readTableRibbonModel(json); });
}

QString tableRibbonModelToJson(const TableRibbonModel& model)
{
    return JsonText::encode(model.toJson());
}

ModelResult<TableRibbonModel> tableRibbonModelFromJson(const QString& text)
{
    // Parsing happens inside the lambda, so errors in the text and errors in the fields take the
    // same way out.
    return JsonText::catching([&] { return readTableRibbonModel(JsonText::parseObject(text, "TableRibbonModel")); });
}
