/*
 * Drives a table on a real editor board with synthetic mouse and key events, then reads the
 * outcome from the table's view model, the frame widget and the undo record. The fixture opens one
 * label at a fixed zoom, and its point helpers turn a cell's rectangle in board units into pixels
 * of the frame, where clicks are aimed. Time moves by advancing the fixture's clock, so the gap
 * between two clicks decides whether they count as a double click. An element has to be selected
 * by a first click before further clicks reach its cells.
 */
#include "common/log/llog.h"
#include "keyboard/keyboard_focus.h"
#include "l10n/localize.h"
#include "pages/edit/editor_board/edit_ribbon_localtion_widget.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/provider/ribbon/table/edit_table_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_table_ribbon_widget.h"
#include "support/editor_board_fixture.h"
#include "widget/input/text_input_box.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The positions of the two elements in the list handed to open(), by which getTapRibbon() and
// rotateRrbbon() address them.
enum : int { kTable = 0, kShape = 1 };

// A 60 × 40 mm label with a new table (3 rows of 2 cells) and a rectangle, at zoom 2.
class TableCellEditorTest : public EditorBoardFixture {
protected:
    TableCellEditorTest()
    {
        Localize::load(LocaleId("en"));
        RibbonViewModels::registerAll();
        // This flag lives outside the fixture, so it is set here and not taken over from whatever
        // ran before.
        keyboardOnControlProvider().read()->set(false);
        TableRibbonModel table = makeTabelModel();
        table.x = 2;
        table.y = 2;
        // Cell (2, 0) is the one filled cell, so the edit test has a text to find, extend and undo
        // back to.
        table.dataArray[2][0].content = QStringLiteral("old");
        auto& t = ribbonTransformTool();
        // The rectangle covers 40 to 50 mm across and 25 to 35 mm down, clear of the table that
        // starts at 2 mm, so a click on one is never over the other.
        open(boardLabel(QStringLiteral("tables"), 60, 40,
                        {
                            t.makeBaseModel(tableRibbonModelToJson(table), 8),
                            t.makeBaseModel(QStringLiteral(R"({"x":40,"y":25,"width":10,"height":10,"rotation":0,"shape":5,"isLock":false})"), 9),
                        }),
             QSize(1600, 1000));
        // A fixed zoom gives pixel distances a known size: 40 pixels are 20 board units.
        EditorBoardEX::zoomTemplate(board->holders(), 2);
        clock.advance(0);
    }

    EditAllRibbon& list() { return *model->allRibbonProvider; }
    std::shared_ptr<EditRibbonBaseWidget> view(int tag) { return list().getTapRibbon(tag); }
    EditTableRibbonViewModel& table() { return *std::dynamic_pointer_cast<EditTableRibbonWidget>(view(kTable))->tableViewModel(); }
    // Looked up by the element's ribbonUUID on every call, so tests need not keep a frame pointer
    // across changes to the board.
    EditRibbonLocaltionWidget* frame(int tag) { return board->frameOf(view(tag)->ribbonUUID); }
    // Tests compare this count before and after an action, because the start state may already
    // hold nodes.
    int steps() { return int(list().recordProvider->state().nodes.size()); }
    bool editing() { return view(kTable)->doubleTapRibbonViewModelProvider->state(); }
    double zoom() { return model->boardZoomProvider->state(); }

    // The middle of cell (r, c) in the frame's own pixels.
    QPoint cellPoint(int r, int c)
    {
        // The frame widget has a margin around the element, so the table's top left is measured
        // back from the widget's centre. A table 240 units wide at zoom 2 starts 240 pixels left
        // of it. This holds for an unturned table; turnedCellPoint() covers the others.
        const EditRibbonLocationModel f = view(kTable)->localtionViewModel()->getLastState();
        const QPointF centre = QRectF(frame(kTable)->rect()).center();
        const QPointF topLeft = centre - QPointF(f.width, f.height) * zoom() / 2;
        return (topLeft + table().getTableCellSize()[r][c].center() * zoom()).toPoint();
    }
    // The middle of cell (r, c) of the unturned grid in the frame's own pixels, the table turned
    // clockwise by `turns` quarters as the board shows it.
    QPoint turnedCellPoint(int r, int c, int turns)
    {
        // The unturned size is needed here, since the cell rectangles stay in the unturned grid
        // however the table is rotated.
        const QRectF table0 = table().getTableSize(0);
        const QPointF m = table().getTableCellSize()[r][c].center();
        const double w = table0.width();
        const double h = table0.height();
        // In a table 240 wide and 120 high, a cell middle at (60, 20) is shown at (100, 60) after
        // one quarter, (180, 100) after two and (20, 180) after three.
        const QPointF shown = turns == 1 ? QPointF(h - m.y(), m.x())
                              : turns == 2 ? QPointF(w - m.x(), h - m.y())
                              : turns == 3 ? QPointF(m.y(), w - m.x())
                                           : m;
        // Width and height are used as they come, without swapping them for odd quarters, so the
        // state has to describe the box as shown.
        const EditRibbonLocationModel f = view(kTable)->localtionViewModel()->getLastState();
        const QPointF centre = QRectF(frame(kTable)->rect()).center();
        return (centre - QPointF(f.width, f.height) * zoom() / 2 + shown * zoom()).toPoint();
    }
    // The 300 ms after the click keep two calls in a row from being taken for a double click.
    void clickAt(EditRibbonLocaltionWidget* f, const QPoint& at)
    {
        QTest::mouseClick(f, Qt::LeftButton, {}, at);
        clock.advance(300);
    }
    // Null while no cell is being edited. Fetch it again after anything that may close the editor.
    QPlainTextEdit* field()
    {
        DoubleInputWidget* editor = frame(kTable)->doubleInput();
        return editor ? editor->box()->editor() : nullptr;
    }
};

} // namespace

// With multi-select off, each cell click replaces the selection, so the list holds a single {row,
// column} pair.
TEST_F(TableCellEditorTest, AClickOnTheSelectedTableSelectsTheCellUnderIt)
{
    clickAt(frame(kTable), cellPoint(0, 0));
    EXPECT_TRUE(table().lastState().selectList.isEmpty()); // the first click selects the element
    clickAt(frame(kTable), cellPoint(2, 1));
    EXPECT_EQ(table().lastState().selectList, (QList<QList<int>>{{2, 1}}));
    clickAt(frame(kTable), cellPoint(1, 0));
    EXPECT_EQ(table().lastState().selectList, (QList<QList<int>>{{1, 0}}));
    // Selecting another element empties the cell selection.
    clickAt(frame(kShape), QRect(QPoint(), frame(kShape)->size()).center());
    EXPECT_TRUE(table().lastState().selectList.isEmpty());
}

TEST_F(TableCellEditorTest, ADoubleClickEditsOneCellAndTheCommitIsOneStep)
{
    // The clicks are sent directly and 50 ms apart, because clickAt() would put 300 ms between
    // them. The table is not selected beforehand: the same two clicks select it and open the
    // editor.
    const QPoint at = cellPoint(2, 0);
    QTest::mouseClick(frame(kTable), Qt::LeftButton, {}, at);
    clock.advance(50);
    QTest::mouseClick(frame(kTable), Qt::LeftButton, {}, at);
    clock.advance(300);
    ASSERT_TRUE(editing());
    ASSERT_TRUE(field());
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("old"));
    // The editor lies over that cell.
    const QRectF cell = table().getTableCellSize()[2][0];
    // Widgets have whole-pixel sizes while the scaled cell may not, hence the tolerance.
    EXPECT_NEAR(frame(kTable)->doubleInput()->width(), cell.width() * zoom(), 2);
    EXPECT_NEAR(frame(kTable)->doubleInput()->height(), cell.height() * zoom(), 2);
    EXPECT_TRUE(frame(kTable)->doubleInput()->geometry().contains(at));

    // Counted once the editor is open, so that the difference later measures the commit alone.
    const int before = steps();
    field()->moveCursor(QTextCursor::End);
    QTest::keyClicks(field(), QStringLiteral(" and new"));
    clock.advance(300);
    // Typing changes the cell, not the stored table.
    EXPECT_EQ(table().cellGrid[2][0]->text, QStringLiteral("old and new"));
    EXPECT_EQ(table().lastState().dataArray[2][0].content, QStringLiteral("old"));
    EXPECT_EQ(steps(), before);

    // Leaving the editor by a click elsewhere is its loss of focus, and the log says so once.
    QStringList ends;
    llog().logger().setPassEvents(true);
    // The phrase searched for means "text editing ended"; other debug lines are ignored.
    llog().logger().setSink([&](LogLevel level, const QString& line) {
        if (level == LogLevel::Debug && line.contains(QStringLiteral("文字编辑结束")))
            ends.append(line);
    });
    clickAt(frame(kShape), QRect(QPoint(), frame(kShape)->size()).center());
    clock.advance(300);
    // The sink holds a reference to the local list, and a failing ASSERT leaves the function at
    // once, so the sink is removed before the first check.
    llog().logger().setSink({});
    ASSERT_EQ(ends.size(), 1);
    EXPECT_TRUE(ends[0].contains(QStringLiteral("onLostFocus 文字编辑结束"))) << ends[0].toStdString();
    // The word looked for here means "table", the kind of element that was edited.
    EXPECT_TRUE(ends[0].contains(QStringLiteral("表格"))) << ends[0].toStdString();
    EXPECT_FALSE(editing());
    EXPECT_FALSE(frame(kTable)->doubleInput());
    EXPECT_EQ(table().lastState().dataArray[2][0].content, QStringLiteral("old and new"));
    // A neighbouring cell shows that the commit wrote to the edited cell and not to its whole
    // column.
    EXPECT_EQ(table().lastState().dataArray[1][0].content, QString());
    EXPECT_EQ(steps(), before + 1);

    ASSERT_TRUE(list().undoRecord());
    // The live cell is read after a short wait, by which time the restored record has to have
    // reached it.
    clock.advance(100);
    EXPECT_EQ(table().cellGrid[2][0]->text, QStringLiteral("old"));
}

TEST_F(TableCellEditorTest, AClickOnATurnedTableSelectsTheCellShownUnderThePointer)
{
    clickAt(frame(kTable), cellPoint(0, 0)); // selects the element
    struct Case {
        int turns;
        QList<int> topLeftShown; // the unturned cell shown at the top left
        QList<int> bottomRightShown;
    };
    // A 3 × 2 table: a quarter clockwise puts its bottom-left cell at the top left.
    const Case cases[] = {{1, {2, 0}, {0, 1}}, {2, {2, 1}, {0, 0}}, {3, {0, 1}, {2, 0}}};
    // The cases must run in this order: each pass turns the table a further 90 degrees, so the
    // rotation adds up to 90, 180 and 270.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns * 90);
        list().rotateRrbbon({kTable}, 90);
        clock.advance(300);
        ASSERT_EQ(view(kTable)->localtionViewModel()->getLastState().rotation, c.turns * 90.0);
        // The screen's top-left cell is the one whose turned middle lies nearest the frame's corner.
        const QList<QPoint> points{turnedCellPoint(c.topLeftShown[0], c.topLeftShown[1], c.turns),
                                   turnedCellPoint(c.bottomRightShown[0], c.bottomRightShown[1], c.turns)};
        // The sum x + y grows towards the bottom right, so the smallest belongs to the top-left
        // cell and the largest to the bottom-right one. This checks the expected cells in the
        // cases against the geometry before any click relies on them.
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 2; ++col) {
                const QPoint p = turnedCellPoint(r, col, c.turns);
                EXPECT_GE(p.x() + p.y(), points[0].x() + points[0].y());
                EXPECT_LE(p.x() + p.y(), points[1].x() + points[1].y());
            }
        clickAt(frame(kTable), points[0]);
        EXPECT_EQ(table().lastState().selectList, QList<QList<int>>{c.topLeftShown});
        clickAt(frame(kTable), points[1]);
        EXPECT_EQ(table().lastState().selectList, QList<QList<int>>{c.bottomRightShown});
        // The frame's margin holds no cell: the selection stays.
        clickAt(frame(kTable), QPoint(2, frame(kTable)->height() / 2));
        EXPECT_EQ(table().lastState().selectList, QList<QList<int>>{c.bottomRightShown});
    }
}

// The same point is clicked three times with different results: the first click selects the
// element, the second adds {0, 0}, and the third removes it while {2, 1} stays. Cells are listed
// in the order they were clicked.
TEST_F(TableCellEditorTest, WithMultiSelectOnAClickTakesASelectedCellOut)
{
    clickAt(frame(kTable), cellPoint(0, 0));
    table().mulitSelect(true);
    clickAt(frame(kTable), cellPoint(0, 0));
    clickAt(frame(kTable), cellPoint(2, 1));
    EXPECT_EQ(table().lastState().selectList, (QList<QList<int>>{{0, 0}, {2, 1}}));
    clickAt(frame(kTable), cellPoint(0, 0));
    EXPECT_EQ(table().lastState().selectList, (QList<QList<int>>{{2, 1}}));
}

TEST_F(TableCellEditorTest, AHandleDragSpreadsTheChangeOverEveryColumnAndRow)
{
    clickAt(frame(kTable), cellPoint(0, 0));
    // Flattens the grid row by row into six sizes, so that one index means the same cell before
    // and after the drag.
    const auto sizes = [this] {
        QList<QSizeF> all;
        for (const auto& row : table().getTableCellSize())
            for (const QRectF& cell : row)
                all.append(cell.size());
        return all;
    };
    const QList<QSizeF> before = sizes();
    const EditRibbonLocationModel was = view(kTable)->localtionViewModel()->getLastState();
    const int stepsBefore = steps();
    BoardPoint* corner = frame(kTable)->handleLayer().handle(GesDragDotRules::DragDot::RB);
    ASSERT_TRUE(corner && corner->isVisible());
    const QPoint start = corner->rect().center();
    // The handle moves along with the growing frame, so the path is kept in global coordinates and
    // mapped back to the handle for each event.
    const QPoint startGlobal = corner->mapToGlobal(start);
    const QPoint by(40, 20); // 20 × 10 board units at zoom 2
    QTest::mousePress(corner, Qt::LeftButton, {}, start);
    // Four moves reach offsets of (10, 5), (20, 10), (30, 15) and (40, 20) pixels.
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(corner, corner->mapFromGlobal(startGlobal + by * i / 4));
    QTest::mouseRelease(corner, Qt::LeftButton, {}, corner->mapFromGlobal(startGlobal + by));
    clock.advance(300);
    const EditRibbonLocationModel now = view(kTable)->localtionViewModel()->getLastState();
    // Only growth is required here; the shares below are worked out from the size the box really
    // reached.
    ASSERT_GT(now.width, was.width);
    ASSERT_GT(now.height, was.height);
    const QList<QSizeF> after = sizes();
    ASSERT_EQ(after.size(), before.size());
    // Two columns and three rows share the change evenly.
    for (int i = 0; i < after.size(); ++i) {
        // If the box grew by 20 by 10 units, every cell would gain 10 in width and about 3.33 in
        // height.
        EXPECT_NEAR(after[i].width() - before[i].width(), (now.width - was.width) / 2, 0.5);
        EXPECT_NEAR(after[i].height() - before[i].height(), (now.height - was.height) / 3, 0.5);
    }
    // The drag's end writes the cells back into the stored table, in one step.
    EXPECT_EQ(steps(), stepsBefore + 1);
    // Stored inner sizes in millimetres, the cell's own line not counted.
    const TableRibbonModel stored = table().lastState();
    // A millimetre is 8 board units, and a cell's rectangle includes one line width: 15 mm inside
    // plus a 0.4 mm line make 15.4 mm, or 123.2 units.
    EXPECT_NEAR(stored.dataArray[0][0].contentW + stored.boardW, after[0].width() / 8, 0.05);
    EXPECT_NEAR(stored.dataArray[0][0].contentH + stored.boardW, after[0].height() / 8, 0.05);
}
