/*
 * Checks how a stored label table becomes a laid-out grid and goes back. Most tests build a
 * TableRibbonModel, lay it out through the layout helper, then compare the grid's sizes, merge
 * data or converted cells with worked values. Conversion back takes the whole grid as well as the
 * cell, since merge data belongs to a group and not to one cell. The remaining tests feed in
 * malformed JSON, odd in-memory grids and a bare cell's text style.
 */
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/ribbon/table/table_tool.h"

#include <gtest/gtest.h>

namespace {

EZITableGrid layout(const TableRibbonModel& table)
{
    // Parsing can fail, so the result is checked before it is dereferenced. EXPECT is used because
    // gtest's ASSERT macros return without a value and can't stand in a function that returns a
    // grid; a failed parse is recorded and yields an empty grid.
    auto grid = TableTool::parserComponent(table.dataArray, table.boardW);
    EXPECT_TRUE(grid.ok());
    return grid.ok() ? *grid : EZITableGrid{};
}

// A 2 x 2 table merged into one group. Only the top-left cell stores the group's content and the
// row and column pairs of its members, its own included; the other three stay at their defaults.
TableRibbonModel mergedTwoByTwo()
{
    TableRibbonModel table = makeTabelModel();
    table.dataArray = QList<QList<TableDetailRibbonModel>>(2, QList<TableDetailRibbonModel>(2));
    TableDetailRibbonModel group;
    group.content = "group";
    group.isBold = true;
    TableDetailRibbonModel& anchor = table.dataArray[0][0];
    anchor.mergeText = group;
    anchor.joinModelPosition = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    return table;
}

} // namespace

TEST(TableToolTest, DefaultTableLayout)
{
    const EZITableGrid grid = layout(makeTabelModel());
    ASSERT_EQ(grid.size(), 3);
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(grid[r].size(), 2);
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(testing::Message() << r << "," << c);
            const EZITableModel& cell = *grid[r][c];
            // A cell spans its content plus one border, at 8 dots per mm: (15 + 0.4) * 8 = 123.2
            // wide and (5 + 0.4) * 8 = 43.2 high. The last column and last row add the closing
            // border of 3.2, giving 126.4 and 46.4.
            EXPECT_DOUBLE_EQ(cell.width, c == 0 ? 123.2 : 126.4);
            EXPECT_DOUBLE_EQ(cell.height, r == 2 ? 46.4 : 43.2);
            EXPECT_DOUBLE_EQ(cell.lineWidth, 3.2);
            EXPECT_EQ(cell.isLastRow, r == 2);
            EXPECT_EQ(cell.isLastColumn, c == 1);
            EXPECT_DOUBLE_EQ(cell.getWidthMM(), 15);
            EXPECT_DOUBLE_EQ(cell.getHeightMM(), 5);
        }
    }
    // Unrotated, the table is 123.2 + 126.4 = 249.6 by 43.2 + 43.2 + 46.4 = 132.8. Turns of 90 and
    // 270 swap the two sides, while 45 leaves them as they are.
    const std::pair<double, QSizeF> sizes[] = {
        {0, {249.6, 132.8}}, {180, {249.6, 132.8}}, {90, {132.8, 249.6}}, {270, {132.8, 249.6}}, {45, {249.6, 132.8}}};
    for (const auto& [rotation, size] : sizes) {
        SCOPED_TRACE(rotation);
        const QRectF rect = TableTool::getTableSize(grid, rotation);
        EXPECT_NEAR(rect.width(), size.width(), 1e-9);
        EXPECT_NEAR(rect.height(), size.height(), 1e-9);
    }
}

TEST(TableToolTest, RowAdvancesByItsLastCellsHeight)
{
    TableRibbonModel table = makeTabelModel();
    // Only the first cell of row 0 grows, to 83.2 dots. The second keeps 43.2, and row 1 starts
    // there, so neither the first nor the tallest cell sets the step.
    table.dataArray[0][0].contentH = 10;
    const auto rects = TableTool::getTableCellSize(layout(table));
    EXPECT_DOUBLE_EQ(rects[1][0].top(), 43.2);
    EXPECT_DOUBLE_EQ(rects[0][0].height(), (10 + 0.4) * 8);
}

TEST(TableToolTest, FreshGridConvertsBackToTheStoredCells)
{
    for (const TableRibbonModel& table : {makeTabelModel(), mergedTwoByTwo()}) {
        const EZITableGrid grid = layout(table);
        for (qsizetype r = 0; r < grid.size(); ++r) {
            for (qsizetype c = 0; c < grid[r].size(); ++c) {
                SCOPED_TRACE(testing::Message() << r << "," << c);
                TableDetailRibbonModel back = grid[r][c]->transformToRibbonModel(grid);
                const TableDetailRibbonModel& stored = table.dataArray[r][c];
                EXPECT_NEAR(back.contentW, stored.contentW, 1e-9);
                EXPECT_NEAR(back.contentH, stored.contentH, 1e-9);
                // Content sizes pass through dots and back, which can leave a rounding error. They
                // were compared with a tolerance above, so they are evened out here to let the
                // exact comparison cover the other fields.
                back.contentW = stored.contentW;
                back.contentH = stored.contentH;
                EXPECT_EQ(back, stored);
            }
        }
    }
}

TEST(TableToolTest, MergedGroupIsWrittenOnItsAnchor)
{
    const EZITableGrid grid = layout(mergedTwoByTwo());
    const EZITableModel& anchor = *grid[0][0];
    ASSERT_TRUE(anchor.mergeMaster);
    EXPECT_EQ(anchor.mergeMaster->text, "group");
    EXPECT_EQ(anchor.mergeMaster->mergedCells.size(), 4);
    EXPECT_TRUE(grid[1][1]->isMerged);
    EXPECT_FALSE(grid[1][1]->mergeMaster);
    // The group's style is changed through its master, and the anchor must write the change on
    // itself. A conversion that read only the cell's own style would lose it.
    anchor.mergeMaster->textStyle.antiWhite = true;
    const TableDetailRibbonModel written = anchor.transformToRibbonModel(grid);
    EXPECT_TRUE(written.antiWhite);
    ASSERT_TRUE(written.mergeText);
    EXPECT_EQ(written.mergeText->contentW, 15);
    EXPECT_EQ(written.mergeText->content, "group");
    EXPECT_EQ(written.joinModelPosition, (QList<QList<int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    // Other members write no group content, so the group is stored once.
    EXPECT_FALSE(grid[0][1]->transformToRibbonModel(grid).mergeText);
}

TEST(TableToolTest, BadStoredGridsAreRepairedOrRefusedWhenRead)
{
    // Each %1 below takes this cell, as QString::arg replaces every occurrence of the
    // lowest-numbered marker.
    const QString cell = R"({"content":"a"})";
    struct Case {
        const char* name;
        QString dataArray;
        bool ok;
        int rows, columns;
    };
    const Case cases[] = {
        {"empty grid refused", "[]", false, 0, 0},
        {"rows without cells refused", "[[],[]]", false, 0, 0},
        {"jagged rows filled", QString("[[%1,%1],[%1]]").arg(cell), true, 2, 2},
        {"empty row filled", QString("[[%1],[]]").arg(cell), true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = tableRibbonModelFromJson(QString(R"({"x":0,"y":0,"width":1,"height":1,"dataArray":%1})").arg(c.dataArray));
        ASSERT_EQ(table.ok(), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(table.error().message.contains("\"dataArray\""));
            continue;
        }
        ASSERT_EQ(table->dataArray.size(), c.rows);
        for (const auto& row : table->dataArray)
            EXPECT_EQ(row.size(), c.columns);
        EXPECT_TRUE(layout(*table).size() == c.rows);
    }
    // Merge positions outside the grid are dropped; short entries stay and are skipped by the layout.
    const auto merged = tableRibbonModelFromJson(
        R"({"x":0,"y":0,"width":1,"height":1,"dataArray":[[{"joinModel_position":[[0,0],[5,5],[-1,0],[0]],"mergeText":{"content":"m"}},{}]]})");
    ASSERT_TRUE(merged.ok()) << merged.error().message.toStdString();
    // The grid has one row of two cells, so [5,5] and [-1,0] fall outside it. [0] has no column
    // and survives reading, but the layout counts only [0,0], hence a single merged cell.
    EXPECT_EQ(merged->dataArray[0][0].joinModelPosition, (QList<QList<int>>{{0, 0}, {0}}));
    const EZITableGrid grid = layout(*merged);
    ASSERT_TRUE(grid[0][0]->mergeMaster);
    EXPECT_EQ(grid[0][0]->mergeMaster->mergedCells.size(), 1);
    // Grids built in memory are laid out safely too.
    TableDetailRibbonModel outside;
    // No member of this group lies in the grid, so the cell gets no merge master. The empty second
    // row must not stop the layout either.
    outside.joinModelPosition = {{3, 3}};
    const auto built = TableTool::parserComponent({{outside}, {}}, 0.4);
    ASSERT_TRUE(built.ok());
    EXPECT_FALSE((*built)[0][0]->mergeMaster);
    EXPECT_TRUE(TableTool::getTableSize({}, 0).isEmpty());
    TableDetailRibbonModel badAlignment;
    // An alignment number with no matching type makes the whole layout fail with invalidArgument;
    // it isn't replaced by a default.
    badAlignment.textAlignment = 7;
    EXPECT_EQ(TableTool::parserComponent({{badAlignment}}, 0.4).error().kind, ModelError::Kind::invalidArgument);
}

TEST(TableToolTest, CellTextStyle)
{
    EZITableModel cell;
    EXPECT_EQ(cell.width, 70);
    EXPECT_EQ(cell.height, 50);
    EXPECT_EQ(cell.lineWidth, 4);
    EXPECT_TRUE(cell.isLastRow && cell.isLastColumn);
    EXPECT_EQ(cell.textStyle.alignment, TextAlignmentType::center);
    TextStickerItem style(false, 3);
    // Line spacing 1 gives the factor 1.38 * 1.2 = 1.656, and word spacing -1 ends up as letter
    // spacing 0. With no font name set, the family falls back to PingFang.
    style.lineSpacing = 1;
    style.wordSpacing = -1;
    CellTextStyle drawn = style.getTextStyle();
    EXPECT_EQ(drawn.family, "PingFang");
    EXPECT_EQ(drawn.letterSpacing, 0);
    EXPECT_DOUBLE_EQ(drawn.lineHeight, 1.656);
    EXPECT_DOUBLE_EQ(drawn.fontSize, 3 * 8.391732283464567);
    EXPECT_EQ(drawn.color, QColor(Qt::black));
    style.antiWhite = true;
    style.fontName = "Serif";
    style.underline = style.strikethrough = true;
    drawn = style.getTextStyle();
    EXPECT_EQ(drawn.color, QColor(Qt::white));
    EXPECT_EQ(drawn.family, "Serif");
    EXPECT_TRUE(drawn.underline && drawn.lineThrough);
}
