/*
 * Drives the table element's state holder through selecting, merging, resizing, styling, undo and
 * reading damaged records. Each test builds a holder from a record and then checks two layers:
 * cellGrid, the live cells measured in dots, and lastState(), the record that is saved. Some calls
 * change the grid first and reach the record later, so the tests look at the layer they mean.
 * Selections are made by tapping the centre of a cell, as the panel's actions work on the selected
 * cells. The last group also couples a table with its frame, where rotation decides which side of
 * the frame is the table's height.
 */
#include "pages/edit/provider/ribbon/table/edit_table_ribbon_view_model.h"

#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/provider/edit_tap_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_localtion_view_model.h"
#include "pages/edit/provider/ribbon/table/table_update_new_size.h"

#include <gtest/gtest.h>

namespace {

constexpr double kEps = 1e-9;

std::shared_ptr<EditTableRibbonViewModel> tableOf(TableRibbonModel model, const QString& label = QStringLiteral("label-1"))
{
    // The id must be copied before the model is moved: the braces below are evaluated from left to
    // right, so reading it from the model there would come after the move.
    const QString uuid = model.ribbonUUID;
    auto table = std::make_shared<EditTableRibbonViewModel>(EditTableRibbonKey{std::move(model), label, uuid});
    // state() is called before the holder is handed out, because the tests read cellGrid, rowCount
    // and columnCount directly.
    table->state();
    return table;
}

// A table of `rows` × `columns` cells of 15 × 5 mm.
std::shared_ptr<EditTableRibbonViewModel> grid(int rows, int columns)
{
    TableRibbonModel model = makeTabelModel();
    // Only the cells are replaced; the line width and the other table fields stay as
    // makeTabelModel() sets them.
    model.dataArray = QList<QList<TableDetailRibbonModel>>(rows, QList<TableDetailRibbonModel>(columns));
    return tableOf(model);
}

// Widths are in dots and include the lines. With 8 dots per mm and a 0.4 mm line, a 15 mm cell is
// 8 × 15.4 = 123.2 wide, and one in the last column, which also carries the closing line, is 8 ×
// 15.8 = 126.4.
QList<double> columnWidths(const EditTableRibbonViewModel& t, int row = 0)
{
    QList<double> widths;
    for (const auto& cell : t.cellGrid[row])
        widths.append(cell->width);
    return widths;
}

// The first cell stands for its whole row, so the rows must not be empty. A 5 mm row is 8 × 5.4 =
// 43.2 dots high, the last one 8 × 5.8 = 46.4.
QList<double> rowHeights(const EditTableRibbonViewModel& t)
{
    QList<double> heights;
    for (const auto& row : t.cellGrid)
        heights.append(row.first()->height);
    return heights;
}

void expectNear(const QList<double>& actual, const QList<double>& expected)
{
    // ASSERT leaves this helper only, not the calling test; it keeps the loop from reading past
    // the end of the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << "at " << i;
}

// The centre of cell (r, c) in the unturned table.
QPointF centreOf(EditTableRibbonViewModel& t, int r, int c)
{
    // The point is valid for rotation 0, so it has to be passed to updateSelect with that
    // rotation. It is measured anew at each call and therefore follows earlier size changes.
    return t.getTableCellSize()[r][c].center();
}

// Exactly `cells` selected, with multi-selection on.
void selectCells(EditTableRibbonViewModel& t, const QList<QList<int>>& cells)
{
    // Switching off first drops the old selection. In multi-selection a tap toggles, so a cell
    // left over from before, or listed twice, would be taken out instead of added.
    t.mulitSelect(false);
    t.mulitSelect(true);
    for (const auto& p : cells)
        t.updateSelect(centreOf(t, p[0], p[1]), 0);
}

} // namespace

TEST(EditTableRibbonViewModel, NewTableMeasuresItsCellsAndMinimumFrame)
{
    auto t = tableOf(makeTabelModel());
    EXPECT_EQ(t->rowCount, 3);
    EXPECT_EQ(t->columnCount, 2);
    // The width is 123.2 + 126.4 and the height 2 × 43.2 + 46.4. A quarter turn swaps the two.
    const QRectF upright = t->getTableSize(0);
    EXPECT_NEAR(upright.width(), 249.6, kEps);
    EXPECT_NEAR(upright.height(), 132.8, kEps);
    EXPECT_NEAR(t->getTableSize(90).width(), 132.8, kEps);
    expectNear(columnWidths(*t), {123.2, 126.4});
    expectNear(rowHeights(*t), {43.2, 43.2, 46.4});
    const struct {
        double rotation;
        QSizeF least;
    } cases[] = {{0, {28.8, 36.8}}, {180, {28.8, 36.8}}, {90, {36.8, 28.8}}, {270, {36.8, 28.8}}};
    // The least size is given for the frame as shown: 0 and 180 degrees agree, while 90 and 270
    // swap width and height.
    for (const auto& c : cases) {
        const QSizeF least = t->minimumFrameSize(c.rotation);
        EXPECT_NEAR(least.width(), c.least.width(), 1e-6) << c.rotation;
        EXPECT_NEAR(least.height(), c.least.height(), 1e-6) << c.rotation;
    }
}

TEST(EditTableRibbonViewModel, AddingStopsAtTwentyRowsAndColumns)
{
    auto rows = grid(19, 2);
    EXPECT_TRUE(rows->insertRowAtLast());
    EXPECT_EQ(rows->rowCount, 20);
    // The heights are kept so that a refused insertion can be shown to leave the grid as it was,
    // not merely to return false.
    const QList<double> before = rowHeights(*rows);
    EXPECT_FALSE(rows->insertRowAtLast());
    EXPECT_EQ(rows->cellGrid.size(), 20);
    EXPECT_EQ(rowHeights(*rows), before);

    auto columns = grid(2, 19);
    EXPECT_TRUE(columns->insertColumnAtLast());
    EXPECT_EQ(columns->columnCount, 20);
    EXPECT_FALSE(columns->insertColumnAtLast());
    EXPECT_EQ(columns->cellGrid.last().size(), 20);

    // A table without cells is far below the limit of twenty but has no last row or column to take
    // sizes from, so both calls report failure.
    auto empty = tableOf([] {
        TableRibbonModel m = makeTabelModel();
        m.dataArray.clear();
        return m;
    }());
    EXPECT_FALSE(empty->insertRowAtLast());
    EXPECT_FALSE(empty->insertColumnAtLast());
}

TEST(EditTableRibbonViewModel, NewRowTakesTheLastRowsHeightAndRowZerosWidths)
{
    auto t = tableOf(makeTabelModel());
    // This tap is in single selection, so the later tap on (0, 1) replaces it and the width change
    // does not touch the row chosen here.
    t->updateSelect(centreOf(*t, 2, 0), 0);
    t->changeSelectCellWH2(2, std::nullopt, 8); // the last row 8 mm high
    t->updateSelect(centreOf(*t, 0, 1), 0);
    t->changeSelectCellWH2(2, 20, std::nullopt); // column 1 20 mm wide
    const double height = t->getTableSize(0).height();
    ASSERT_TRUE(t->insertRowAtLast());
    // The old last row hands its closing line on: it shrinks from 8 × 8.8 = 70.4 to 8 × 8.4 =
    // 67.2, and the new row gets the 70.4.
    expectNear(rowHeights(*t), {43.2, 43.2, 8 * 8.4, 8 * 8.8});
    expectNear(columnWidths(*t, 3), {123.2, 8 * 20.8});
    EXPECT_TRUE(t->cellGrid[3][1]->isLastRow && t->cellGrid[3][1]->isLastColumn);
    EXPECT_FALSE(t->cellGrid[2][0]->isLastRow);
    // The table grows by 67.2, one row with a single line, because the closing line moved and was
    // not added a second time.
    EXPECT_NEAR(t->getTableSize(0).height() - height, 8 * 8.4, 1e-6);
}

TEST(EditTableRibbonViewModel, AddingAColumnTakesTheClosingLineFromAnAreaAtTheRightEdge)
{
    auto t = grid(3, 3);
    // The first area covers columns 1 and 2 and so touches the right edge; the second covers
    // columns 0 and 1 of the last row and touches only the bottom.
    selectCells(*t, {{0, 1}, {0, 2}});
    t->mergeCell();
    selectCells(*t, {{2, 0}, {2, 1}});
    t->mergeCell();
    ASSERT_TRUE(t->insertColumnAtLast());
    // The merged area has edge flags of its own besides those of its cells. If they were left
    // unchanged, the area would go on counting a closing line that now belongs to the new column.
    EXPECT_FALSE(t->cellGrid[0][1]->mergeMaster->isLastColumn);
    EXPECT_TRUE(t->cellGrid[2][0]->mergeMaster->isLastRow);
    EXPECT_FALSE(t->cellGrid[2][0]->mergeMaster->isLastColumn);
}

TEST(EditTableRibbonViewModel, RemovingTheLastRowRepairsAreas)
{
    // Two rows of one column: the area goes, its upper cell shows its own text again and the
    // area's text is dropped.
    auto t = tableOf(makeTabelModel());
    // This text is set on the cell itself before merging, whereas updateContent below writes to
    // the area. That is how the test tells which of the two comes back.
    t->cellGrid[1][0]->text = QStringLiteral("own");
    selectCells(*t, {{1, 0}, {2, 0}});
    t->mergeCell();
    t->updateContent(QStringLiteral("area"));
    t->deleteLastRow();
    EXPECT_EQ(t->rowCount, 2);
    EXPECT_FALSE(t->cellGrid[1][0]->isMerged);
    EXPECT_EQ(t->cellGrid[1][0]->mergeMaster, nullptr);
    EXPECT_EQ(t->cellGrid[1][0]->text, QStringLiteral("own"));
    EXPECT_TRUE(t->cellGrid[1][0]->isLastRow);
    // Row 1 is now the last one and gains the closing line: 43.2 + 3.2 = 46.4.
    EXPECT_NEAR(t->cellGrid[1][0]->height, 46.4, 1e-6);
    // The selected cell (1, 0) is still there; a pair of the removed row is dropped.
    EXPECT_EQ(t->lastState().selectList, (QList<QList<int>>{{1, 0}}));

    // Three rows: the area keeps two and takes the closing line of its new last member.
    auto tall = grid(4, 2);
    // Selecting (1, 1) and (3, 1) merges the box between them, so (2, 1) belongs to the area too.
    // Removing row 3 leaves two of three members.
    selectCells(*tall, {{1, 1}, {3, 1}});
    tall->mergeCell();
    tall->deleteLastRow();
    const auto master = tall->cellGrid[1][1]->mergeMaster;
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->mergedCells.size(), 2);
    EXPECT_TRUE(master->isLastRow);
    EXPECT_TRUE(tall->cellGrid[2][1]->isMerged);
}

TEST(EditTableRibbonViewModel, SelectionOutsideTheGridIsDroppedAndNeverRead)
{
    auto t = grid(3, 3);
    // The corner (2, 2) loses its column and its row in the next two calls, while (0, 0) survives
    // both. The grid is 2 × 2 from then on.
    selectCells(*t, {{2, 2}, {0, 0}});
    t->deleteLastColumn();
    t->deleteLastRow();
    EXPECT_EQ(t->lastState().selectList, (QList<QList<int>>{{0, 0}}));
    // A record naming cells that do not exist is read as if they were not selected.
    TableRibbonModel stale = t->lastState();
    stale.selectList = {{7, 7}, {-1, 0}};
    t->updateModel(stale);
    // With no valid selection the first cell stands in, which is why the text typed next lands in
    // (0, 0).
    EXPECT_EQ(t->getFirstSelectRowCol(), (QList<int>{0, 0}));
    t->updateContent(QStringLiteral("x"));
    t->mergeCell();
    t->splitCell();
    t->changeSelectCellWH2(2, 10, 10);
    EXPECT_EQ(t->cellGrid[0][0]->text, QStringLiteral("x"));
}

TEST(EditTableRibbonViewModel, MergingTheDiagonalTakesTheWholeBoxAndSplittingKeepsTheHolderText)
{
    auto t = grid(3, 3);
    t->cellGrid[0][0]->text = QStringLiteral("top left");
    t->cellGrid[0][0]->textStyle.bold = true;
    t->cellGrid[1][1]->text = QStringLiteral("hidden");
    selectCells(*t, {{0, 0}, {2, 2}});
    // Two opposite corners span three rows and three columns, so nine cells are joined. The area
    // takes text and style from the top left cell, and the selection shrinks to that cell.
    t->mergeCell();
    EXPECT_EQ(t->lastState().selectList, (QList<QList<int>>{{0, 0}}));
    const auto master = t->cellGrid[0][0]->mergeMaster;
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->mergedCells.size(), 9);
    EXPECT_EQ(master->text, QStringLiteral("top left"));
    EXPECT_TRUE(master->textStyle.bold);
    EXPECT_TRUE(master->isLastRow && master->isLastColumn);

    // The grid has to be written into the record before the record is read below.
    t->updateStateDataArray();
    const TableDetailRibbonModel holder = t->lastState().dataArray[0][0];
    QList<QList<int>> all;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            all.append({r, c});
    // Positions are stored row by row, beginning with the holder cell.
    EXPECT_EQ(holder.joinModelPosition, all);
    ASSERT_TRUE(holder.mergeText);
    EXPECT_EQ(holder.mergeText->content, QStringLiteral("top left"));

    // A tap anywhere in the area selects its holder cell.
    t->mulitSelect(false);
    t->updateSelect(centreOf(*t, 2, 1), 0);
    EXPECT_EQ(t->lastState().selectList, (QList<QList<int>>{{0, 0}}));
    t->updateContent(QStringLiteral("area text"));
    // A split hands the area's text to the holder cell and leaves the other cells empty, so
    // "hidden" does not return. Removing a row until one member is left works differently: there
    // the cell keeps its own text and the area's is dropped.
    t->splitCell();
    EXPECT_TRUE(t->lastState().selectList.isEmpty());
    EXPECT_EQ(t->cellGrid[0][0]->text, QStringLiteral("area text"));
    EXPECT_FALSE(t->cellGrid[0][0]->isMerged);
    EXPECT_TRUE(t->cellGrid[1][1]->text.isEmpty());
    EXPECT_FALSE(t->cellGrid[2][2]->isMerged);
}

TEST(EditTableRibbonViewModel, MergingOverAnAreaTakesItInWhole)
{
    auto t = grid(3, 3);
    selectCells(*t, {{0, 0}, {1, 0}});
    t->mergeCell();
    t->updateContent(QStringLiteral("old area"));
    // The new box meets the old area's lower cell only, its holder is not selected; the old
    // area is taken in whole and no cell is left in two areas.
    selectCells(*t, {{1, 1}, {2, 0}});
    t->mergeCell();
    const auto master = t->cellGrid[0][0]->mergeMaster;
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->mergedCells.size(), 6);
    EXPECT_EQ(master->text, QStringLiteral("old area"));
    // Only the holder cell of an area has a mergeMaster, so counting them counts the areas. A
    // second one would mean that the old area was left behind.
    int masters = 0;
    for (const auto& row : t->cellGrid)
        for (const auto& cell : row)
            masters += cell->mergeMaster ? 1 : 0;
    EXPECT_EQ(masters, 1);
}

TEST(EditTableRibbonViewModel, OnePlainCellMergesIntoAnAreaOfOne)
{
    auto t = grid(2, 2);
    t->updateSelect(centreOf(*t, 1, 1), 0);
    t->mergeCell();
    ASSERT_NE(t->cellGrid[1][1]->mergeMaster, nullptr);
    EXPECT_TRUE(t->cellGrid[1][1]->isMerged);
    // Clearing the selection is what makes the merge and the split below do nothing; with (1, 1)
    // still selected the split would undo the area.
    t->mulitSelect(false);
    t->mergeCell(); // nothing selected: nothing changes
    t->splitCell();
    EXPECT_TRUE(t->cellGrid[1][1]->isMerged);
}

TEST(EditTableRibbonViewModel, TapsMapToTheCellTheUserSees)
{
    // 3 rows × 2 columns, 249.6 × 132.8 unturned. Frame points in the frame as shown.
    const struct {
        // A point is turned back into the unturned table before it is looked up. At 180 degrees
        // (247.6, 130.8) becomes (249.6 - 247.6, 132.8 - 130.8) = (2, 2). At 90 degrees (2, 2)
        // becomes x = 2, y = 132.8 - 2 = 130.8, which is row 2, column 0. At 270 degrees it
        // becomes x = 249.6 - 2 = 247.6, y = 2, which is row 0, column 1. -90 counts as 270 and
        // 450 as 90.
        double rotation;
        QPointF point;
        QList<int> cell;
    } cases[] = {
        {0, {2, 2}, {0, 0}},
        {0, {123.2, 0}, {0, 1}},        // on a cell's left and top edges
        {180, {247.6, 130.8}, {0, 0}},  // bottom right of the frame
        {180, {0.5, 0.5}, {2, 1}},      // top left of the frame: the last cell
        {90, {2, 2}, {2, 0}},           // top-left screen cell
        {90, {130.8, 2}, {0, 0}},       // top-right screen cell
        {90, {0.5, 0.5}, {2, 0}},
        {270, {2, 2}, {0, 1}},
        {270, {2, 247.6}, {0, 0}},
        {-90, {2, 2}, {0, 1}},
        {450, {2, 2}, {2, 0}},
    };
    for (const auto& c : cases) {
        // A new table for each case, because a miss keeps the selection and the cell of the case
        // before could hide it.
        auto t = tableOf(makeTabelModel());
        t->updateSelect(c.point, c.rotation);
        EXPECT_EQ(t->lastState().selectList, (QList<QList<int>>{c.cell})) << c.rotation << " " << c.point.x();
        EXPECT_EQ(t->tapRow, c.cell[0]);
        EXPECT_EQ(t->tapColumn, c.cell[1]);
    }
    // One dot short of a cell's right edge hits no cell; a miss keeps the selection.
    auto t = tableOf(makeTabelModel());
    t->updateSelect({2, 2}, 0);
    t->updateSelect({123.2 - 0.5, 2}, 0);
    EXPECT_EQ(t->lastState().selectList, (QList<QList<int>>{{0, 0}}));
    // 300 lies beyond the table's width of 249.6.
    t->updateSelect({300, 2}, 0);
    EXPECT_EQ(t->lastState().selectList, (QList<QList<int>>{{0, 0}}));
}

TEST(EditTableRibbonViewModel, MultiSelectionTogglesAndLeavingTheElementClearsIt)
{
    auto t = tableOf(makeTabelModel(), QStringLiteral("label-multi"));
    const QPointF a = centreOf(*t, 0, 0);
    const QPointF b = centreOf(*t, 1, 1);
    t->updateSelect(a, 0);
    // In single selection a second tap on the same cell does not deselect it; in multi-selection,
    // below, it does.
    t->updateSelect(a, 0);
    EXPECT_EQ(t->lastState().selectList, (QList<QList<int>>{{0, 0}}));
    t->mulitSelect(true);
    EXPECT_EQ(t->lastState().selectList, (QList<QList<int>>{{0, 0}}));
    t->updateSelect(b, 0);
    t->updateSelect(a, 0);
    EXPECT_EQ(t->lastState().selectList, (QList<QList<int>>{{1, 1}}));

    // The label links the two holders: this is the tap state for the same label that the table was
    // created with. The label is used by this test alone, so taps here do not reach the tables of
    // other tests.
    auto tap = editTapRibbonViewModelProvider().read(QStringLiteral("label-multi"));
    // Tapping the table itself keeps its multi-selection. It ends once the tap is cancelled and
    // another element is tapped.
    tap->tapRibbons({{4, RibbonType::table, t->ribbonUUID}});
    EXPECT_TRUE(t->lastState().mutliSelect);
    tap->cancelTap();
    tap->tapRibbons({{5, RibbonType::text, QStringLiteral("other")}});
    EXPECT_FALSE(t->lastState().mutliSelect);
    EXPECT_TRUE(t->lastState().selectList.isEmpty());
}

TEST(EditTableRibbonViewModel, ResizingSharesTheChangePerColumnAndRow)
{
    auto t = tableOf(makeTabelModel());
    // The current size is reported first and the changed one afterwards, since a resize works on
    // the difference between the frame and the table.
    t->computeNewSize(249.6, 132.8, 0);
    t->computeNewSize(249.6, 132.8, 0); // the same size twice scales nothing
    expectNear(columnWidths(*t), {123.2, 126.4});
    t->computeNewSize(279.6, 152.8, 0);
    // The 30 dots of extra width are split evenly over two columns, 15 each, and the 20 dots of
    // height over three rows. The shares do not depend on how wide a column was.
    expectNear(columnWidths(*t), {138.2, 141.4});
    expectNear(rowHeights(*t), {43.2 + 20.0 / 3, 43.2 + 20.0 / 3, 46.4 + 20.0 / 3});

    // At 90 degrees the frame's width is the table's height.
    auto turned = tableOf(makeTabelModel());
    turned->computeNewSize(132.8, 249.6, 90);
    // 30 dots more frame width go to the rows here, and the columns keep their 249.6.
    turned->computeNewSize(162.8, 249.6, 90);
    EXPECT_NEAR(turned->getTableSize(0).height(), 162.8, 1e-6);
    EXPECT_NEAR(turned->getTableSize(0).width(), 249.6, 1e-6);

    // The element JSON has the new sizes before they are written back.
    const QString json = t->jsonModel(EditRibbonLocationModel{});
    const auto read = tableRibbonModelFromJson(json);
    ASSERT_TRUE(read.ok());
    // The inner width is the column less its one line, turned into mm: (138.2 - 3.2) / 8 = 16.875.
    // The record still says 15, so the JSON must be taken from the grid.
    EXPECT_NEAR(read->dataArray[0][0].contentW, (138.2 - 3.2) / 8, 1e-6);
    EXPECT_NEAR(t->lastState().dataArray[0][0].contentW, 15, 1e-9);
}

TEST(EditTableRibbonViewModel, LineWidthIsAtLeastPointFourAndKeepsInnerSizes)
{
    auto t = tableOf(makeTabelModel());
    t->updataBoardWidth(0.2);
    EXPECT_DOUBLE_EQ(t->lastState().boardW, 0.4);
    EXPECT_NEAR(t->cellGrid[0][0]->lineWidth, 3.2, kEps);
    const double row = t->getTableSize(0).width();
    t->updataBoardWidth(1);
    EXPECT_NEAR(t->cellGrid[1][1]->lineWidth, 8, kEps);
    // Two columns have three upright lines, each growing from 3.2 to 8 dots, so the table widens
    // by 14.4 while the cells keep their inner 15 × 5 mm.
    EXPECT_NEAR(t->getTableSize(0).width() - row, 3 * (8 - 3.2), 1e-6);
    EXPECT_NEAR(t->cellGrid[2][1]->getWidthMM(), 15, 1e-9);
    EXPECT_NEAR(t->cellGrid[2][1]->getHeightMM(), 5, 1e-9);
    // 15 mm are 120 dots; a cell in the last column adds two lines of 8.
    EXPECT_NEAR(t->cellGrid[2][1]->width, 120 + 16, 1e-9);
    // NaN compares false with any number, so a plain "less than 0.4" test would let it through. It
    // has to end at the minimum as well.
    t->updataBoardWidth(std::nan(""));
    EXPECT_DOUBLE_EQ(t->lastState().boardW, 0.4);
}

TEST(EditTableRibbonViewModel, CellSizesInMillimetresInTheirThreeModes)
{
    // Returns the column widths after one width change, read from row 2, which lies outside the
    // merged area of row 0 and so shows the columns themselves.
    const auto widthsAfter = [](int mode, double width, bool area) {
        auto t = grid(3, 3);
        if (area) {
            selectCells(*t, {{0, 0}, {0, 1}});
            t->mergeCell();
            t->updateStateDataArray();
        } else {
            t->updateSelect(centreOf(*t, 1, 1), 0);
        }
        t->changeSelectCellWH2(mode, width, std::nullopt);
        return columnWidths(*t, 2);
    };
    // A plain cell in column 1: the column takes the value in every mode.
    for (int mode : {0, 1, 2})
        expectNear(widthsAfter(mode, 10, false), {123.2, 8 * 10.4, 126.4});
    // An area over columns 0 and 1: typed values are shared, the steps go from the narrowest.
    expectNear(widthsAfter(2, 10, true), {8 * 5.4, 8 * 5.4, 126.4});
    expectNear(widthsAfter(0, 15.1, true), {8 * 15.5, 8 * 15.5, 126.4});
    expectNear(widthsAfter(1, 14.9, true), {8 * 15.3, 8 * 15.3, 126.4});

    // Nothing selected: every column; the last one keeps its two lines.
    auto all = grid(3, 3);
    // Both sizes are given at once here. An empty optional, as used elsewhere in this test, leaves
    // that direction alone.
    all->changeSelectCellWH2(2, 10, 6);
    expectNear(columnWidths(*all, 1), {8 * 10.4, 8 * 10.4, 8 * 10.8});
    expectNear(rowHeights(*all), {8 * 6.4, 8 * 6.4, 8 * 6.8});

    // Sizes at or below 0 are refused.
    auto refused = grid(2, 2);
    refused->changeSelectCellWH2(2, 0, std::nullopt);
    refused->changeSelectCellWH2(2, std::nullopt, -3);
    expectNear(columnWidths(*refused), {123.2, 126.4});
    expectNear(rowHeights(*refused), {43.2, 46.4});
}

TEST(EditTableRibbonViewModel, StyleTargetsFollowTheSelection)
{
    // Nothing selected: every cell.
    auto t = grid(2, 2);
    t->updateFontSize(4);
    for (const auto& row : t->cellGrid)
        for (const auto& cell : row)
            EXPECT_DOUBLE_EQ(cell->textStyle.fontSize, 4);
    // The style is in the record straight away, with no call to updateStateDataArray().
    EXPECT_DOUBLE_EQ(t->lastState().dataArray[1][1].fontSize, 4);

    // One merged area: only the area's style; the holder's own returns after a split.
    auto area = grid(2, 2);
    selectCells(*area, {{0, 0}, {0, 1}});
    area->mergeCell();
    // The options name one property, so only bold changes. While the area is the sole selection,
    // the cell beneath it keeps its own style.
    area->updateTableTextStytle({.isBold = true});
    EXPECT_TRUE(area->cellGrid[0][0]->mergeMaster->textStyle.bold);
    EXPECT_FALSE(area->cellGrid[0][0]->textStyle.bold);
    // The split copies the area's style to the holder cell, which was not bold until now.
    area->splitCell();
    EXPECT_TRUE(area->cellGrid[0][0]->textStyle.bold);

    // Two cells, one the holder of an area: both turn italic, the area takes the holder's style.
    auto two = grid(2, 3);
    selectCells(*two, {{0, 0}, {0, 1}});
    two->mergeCell();
    two->updateFontSize(9); // the area alone
    two->mulitSelect(true);
    two->updateSelect(centreOf(*two, 1, 2), 0);
    // With a second cell selected the change goes to the cells first, and the area then copies its
    // holder cell. The holder still has size 3, so the area's 9 is lost.
    two->updateTableTextStytle({.isItalic = true});
    EXPECT_TRUE(two->cellGrid[0][0]->textStyle.obliqueness);
    EXPECT_TRUE(two->cellGrid[1][2]->textStyle.obliqueness);
    EXPECT_TRUE(two->cellGrid[0][0]->mergeMaster->textStyle.obliqueness);
    EXPECT_DOUBLE_EQ(two->cellGrid[0][0]->mergeMaster->textStyle.fontSize, 3);

    // Only the alignment given changes; an alignment that names none is left out.
    auto align = grid(1, 2);
    align->updateFont(QStringLiteral("Serif"));
    align->updateTableTextStytle({.textAlignment = 2});
    EXPECT_EQ(align->cellGrid[0][1]->textStyle.alignment, TextAlignmentType::right);
    EXPECT_EQ(align->cellGrid[0][1]->textStyle.fontName, QStringLiteral("Serif"));
    // 7 names no alignment: the underline is applied and the right alignment set before stays.
    align->updateTableTextStytle({.isUnderLine = true, .textAlignment = 7});
    EXPECT_EQ(align->cellGrid[0][0]->textStyle.alignment, TextAlignmentType::right);
    EXPECT_TRUE(align->cellGrid[0][0]->textStyle.underline);
}

TEST(EditTableRibbonViewModel, InversionReachesEveryMemberOfAnArea)
{
    auto t = grid(2, 2);
    selectCells(*t, {{0, 0}, {1, 0}});
    t->mergeCell();
    // Taken before the inversion to compare the hidden member with afterwards.
    const TextStickerItem memberStyle = t->cellGrid[1][0]->textStyle;
    t->updateAntiWhite(true);
    const auto master = t->cellGrid[0][0]->mergeMaster;
    EXPECT_TRUE(t->cellGrid[0][0]->antiWhite);
    EXPECT_TRUE(t->cellGrid[0][0]->textStyle.antiWhite);
    EXPECT_TRUE(master->antiWhite);
    EXPECT_TRUE(master->textStyle.antiWhite);
    // The inversion flag of the cell is set on the hidden member too, but its text style is not:
    // only the holder and the area carry the flag there.
    EXPECT_TRUE(t->cellGrid[1][0]->antiWhite);
    EXPECT_FALSE(t->cellGrid[1][0]->textStyle.antiWhite);
    EXPECT_EQ(t->cellGrid[1][0]->textStyle.fontSize, memberStyle.fontSize);
    EXPECT_FALSE(t->cellGrid[0][1]->antiWhite);
    EXPECT_TRUE(t->lastState().dataArray[0][0].antiWhite);
}

TEST(EditTableRibbonViewModel, CellTextGoesToTheSelectedCellOrItsArea)
{
    auto t = grid(2, 2);
    // With false the text reaches the grid but not the record, as while typing; the call without
    // it writes both. Nothing is selected, so the first cell is the target.
    t->updateContent(QStringLiteral("typed"), false);
    EXPECT_EQ(t->cellGrid[0][0]->text, QStringLiteral("typed"));
    EXPECT_TRUE(t->lastState().dataArray[0][0].content.isEmpty());
    t->updateContent(QStringLiteral("done"));
    EXPECT_EQ(t->lastState().dataArray[0][0].content, QStringLiteral("done"));

    selectCells(*t, {{0, 1}, {1, 1}});
    t->mergeCell();
    t->updateContent(QStringLiteral("area"));
    EXPECT_EQ(t->cellGrid[0][1]->mergeMaster->text, QStringLiteral("area"));
    // The area's text is kept apart from the cell's own, in the grid as the master's text and in
    // the record as mergeText of the holder cell.
    EXPECT_TRUE(t->cellGrid[0][1]->text.isEmpty());
    EXPECT_EQ(t->lastState().dataArray[0][1].mergeText->content, QStringLiteral("area"));
}

TEST(EditTableRibbonViewModel, DamagedRecordsAreRepairedNotCrashedOn)
{
    TableRibbonModel model = makeTabelModel();
    model.dataArray[1].removeLast();           // unequal rows
    model.dataArray[0][0].contentW = 0;        // no width
    model.dataArray[0][1].contentH = -4;       // negative height
    model.dataArray[2][0].textAlignment = 9;   // no such alignment
    model.dataArray[2][1].joinModelPosition = {{2, 1}, {5, 5}, {2}}; // positions outside
    model.boardW = -1;
    auto t = tableOf(model);
    ASSERT_EQ(t->cellGrid.size(), 3);
    for (const auto& row : t->cellGrid)
        EXPECT_EQ(row.size(), 2);
    EXPECT_NEAR(t->cellGrid[0][0]->getWidthMM(), EditTableRibbonViewModel::kMinCellMM, 1e-9);
    EXPECT_NEAR(t->cellGrid[0][1]->getHeightMM(), EditTableRibbonViewModel::kMinCellMM, 1e-9);
    EXPECT_EQ(t->cellGrid[2][0]->textStyle.alignment, TextAlignmentType::left);
    EXPECT_DOUBLE_EQ(t->lastState().boardW, 0.4);
    // Of the three positions only (2, 1) is a complete pair inside the 3 × 2 grid, which leaves an
    // area of one cell.
    EXPECT_TRUE(t->cellGrid[2][1]->isMerged);
    EXPECT_GT(t->minimumFrameSize(0).width(), 0);

    TableRibbonModel empty = makeTabelModel();
    empty.dataArray = {{}, {}};
    auto none = tableOf(empty);
    // Rows without cells are dropped altogether. A grid is therefore either empty or has a first
    // cell in each row, and the calls below must cope with the empty one.
    EXPECT_TRUE(none->cellGrid.isEmpty());
    none->computeNewSize(10, 10, 0);
    none->updateSelect({1, 1}, 0);
    none->updateContent(QStringLiteral("x"));
    none->updateFontSize(5);
    none->updateAntiWhite(true);
    none->mergeCell();
    none->splitCell();
    none->deleteLastRow();
    none->deleteLastColumn();
    none->changeSelectCellWH2(2, 5, 5);
    none->updataBoardWidth(1);
    EXPECT_TRUE(none->getTableSize(0).isEmpty());
    EXPECT_FALSE(none->jsonModel(EditRibbonLocationModel{}).isEmpty());
}

TEST(EditTableRibbonViewModel, ARecordPutBackRebuildsTheGridWithoutSelection)
{
    auto t = tableOf(makeTabelModel());
    // The JSON is taken before the changes, as an undo step would be. Putting it back has to
    // remove the added column, the text and the selection together.
    const QString saved = t->jsonModel(EditRibbonLocationModel{});
    t->mulitSelect(true);
    t->updateSelect(centreOf(*t, 1, 1), 0);
    t->insertColumnAtLast();
    t->updateContent(QStringLiteral("later"));
    const auto back = tableRibbonModelFromJson(saved);
    ASSERT_TRUE(back.ok());
    t->updateModel(RibbonModel(*back));
    EXPECT_EQ(t->columnCount, 2);
    EXPECT_TRUE(t->lastState().selectList.isEmpty());
    EXPECT_FALSE(t->lastState().mutliSelect);
    EXPECT_TRUE(t->cellGrid[1][1]->text.isEmpty());
}

TEST(TableUpdateNewSize, TheFrameTakesTheGridSizeTurnedAsTheFrameIs)
{
    auto t = tableOf(makeTabelModel());
    EditRibbonLocationModel start;
    start.x = 40;
    start.y = 50;
    start.width = 132.8;
    start.height = 249.6;
    start.rotation = 90;
    auto frame = std::make_shared<RibbonLocaltionViewModel>(start);
    // The frame's size is reported before the row is added, so that table and frame agree at the
    // start.
    t->computeNewSize(start.width, start.height, 90);
    ASSERT_TRUE(t->insertRowAtLast());
    tableUpdateNewSize(*frame, *t);
    const EditRibbonLocationModel now = frame->getLastState();
    // A new row makes the table 43.2 higher, and at 90 degrees table height is frame width: 132.8
    // + 43.2 = 176.
    EXPECT_NEAR(now.width, 132.8 + 43.2, 1e-6); // wider, not higher
    EXPECT_NEAR(now.height, 249.6, 1e-6);
    EXPECT_DOUBLE_EQ(now.x, 40);
    EXPECT_DOUBLE_EQ(now.y, 50);
    EXPECT_TRUE(frame->skipTableResize);
    EXPECT_EQ(t->lastState().dataArray.size(), 4);
    // The next report of that size scales nothing.
    t->computeNewSize(now.width, now.height, 90);
    expectNear(rowHeights(*t), {43.2, 43.2, 43.2, 46.4});
}

TEST(EditTableRibbonViewModel, TheMinimumFrameKeepsEveryCellAtItsLeastSizeWithThickLines)
{
    const struct {
        int rows, columns;
        double lineMM;
    } cases[] = {{5, 2, 3}, {7, 2, 2}, {10, 10, 1.5}, {2, 5, 3}, {3, 2, 0.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns << " at " << c.lineMM << " mm");
        auto t = grid(c.rows, c.columns);
        t->updataBoardWidth(c.lineMM);
        const QRectF frame = t->getTableSize(0);
        // Report the present size, then the least one, so that the shrink starts from the table's
        // real size.
        t->computeNewSize(frame.width(), frame.height(), 0);
        const QSizeF least = t->minimumFrameSize(0);
        t->computeNewSize(least.width(), least.height(), 0);
        const double line = c.lineMM * 8;
        for (const auto& row : t->cellGrid) {
            for (const auto& cell : row) {
                // Each cell contains one line and the last column's cell a second one. Shrinking
                // takes the same amount from each column, so that extra line stays in the last
                // one. At 3 mm it is 24 dots, which a minimum that left it out would take from the
                // cell's inner size.
                const double innerW = cell->width - line - (cell->isLastColumn ? line : 0);
                const double innerH = cell->height - line - (cell->isLastRow ? line : 0);
                EXPECT_GE(innerW, EditTableRibbonViewModel::kMinCellMM * 8 - 1e-6);
                EXPECT_GE(innerH, EditTableRibbonViewModel::kMinCellMM * 8 - 1e-6);
            }
        }
    }
}

TEST(EditTableRibbonViewModel, OverlappingMergeAreasAreRepairedOnReadingTheFirstWins)
{
    TableRibbonModel model = makeTabelModel();
    // Rows 0-1 of column 0, then rows 1-2 of column 0 again: the second shares cell [1, 0].
    model.dataArray[0][0].joinModelPosition = {{0, 0}, {1, 0}};
    model.dataArray[0][0].mergeText = TableDetailRibbonModel{};
    model.dataArray[1][0].joinModelPosition = {{1, 0}, {2, 0}};
    model.dataArray[1][0].mergeText = TableDetailRibbonModel{};
    // A third area elsewhere stays.
    model.dataArray[1][1].joinModelPosition = {{1, 1}, {2, 1}};
    auto t = tableOf(model);
    EXPECT_TRUE(t->cellGrid[0][0]->isMerged);
    EXPECT_TRUE(t->cellGrid[1][0]->isMerged);
    // The second area is dropped as a whole, not cut down to its free cell, so (2, 0) is a plain
    // cell again. Cell (1, 0) stays merged as a member of the first area.
    EXPECT_FALSE(t->cellGrid[2][0]->isMerged);
    EXPECT_TRUE(t->cellGrid[2][1]->isMerged);
    // The repair reaches the record too, so the rejected area is not saved again.
    EXPECT_TRUE(t->lastState().dataArray[1][0].joinModelPosition.isEmpty());
    EXPECT_EQ(t->lastState().dataArray[0][0].joinModelPosition.size(), 2);
    EXPECT_EQ(t->lastState().dataArray[1][1].joinModelPosition.size(), 2);
}
