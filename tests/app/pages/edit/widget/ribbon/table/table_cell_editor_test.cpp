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

enum : int { kTable = 0, kShape = 1 };

// A 60 × 40 mm label with a new table (3 rows of 2 cells) and a rectangle, at zoom 2.
class TableCellEditorTest : public EditorBoardFixture {
protected:
    TableCellEditorTest()
    {
        Localize::load(LocaleId("en"));
        RibbonViewModels::registerAll();
        keyboardOnControlProvider().read()->set(false);
        TableRibbonModel table = makeTabelModel();
        table.x = 2;
        table.y = 2;
        table.dataArray[2][0].content = QStringLiteral("old");
        auto& t = ribbonTransformTool();
        open(boardLabel(QStringLiteral("tables"), 60, 40,
                        {
                            t.makeBaseModel(tableRibbonModelToJson(table), 8),
                            t.makeBaseModel(QStringLiteral(R"({"x":40,"y":25,"width":10,"height":10,"rotation":0,"shape":5,"isLock":false})"), 9),
                        }),
             QSize(1600, 1000));
        EditorBoardEX::zoomTemplate(board->holders(), 2);
        clock.advance(0);
    }

    EditAllRibbon& list() { return *model->allRibbonProvider; }
    std::shared_ptr<EditRibbonBaseWidget> view(int tag) { return list().getTapRibbon(tag); }
    EditTableRibbonViewModel& table() { return *std::dynamic_pointer_cast<EditTableRibbonWidget>(view(kTable))->tableViewModel(); }
    EditRibbonLocaltionWidget* frame(int tag) { return board->frameOf(view(tag)->ribbonUUID); }
    int steps() { return int(list().recordProvider->state().nodes.size()); }
    bool editing() { return view(kTable)->doubleTapRibbonViewModelProvider->state(); }
    double zoom() { return model->boardZoomProvider->state(); }

    // The middle of cell (r, c) in the frame's own pixels.
    QPoint cellPoint(int r, int c)
    {
        const EditRibbonLocationModel f = view(kTable)->localtionViewModel()->getLastState();
        const QPointF centre = QRectF(frame(kTable)->rect()).center();
        const QPointF topLeft = centre - QPointF(f.width, f.height) * zoom() / 2;
        return (topLeft + table().getTableCellSize()[r][c].center() * zoom()).toPoint();
    }
    void clickAt(EditRibbonLocaltionWidget* f, const QPoint& at)
    {
        QTest::mouseClick(f, Qt::LeftButton, {}, at);
        clock.advance(300);
    }
    QPlainTextEdit* field()
    {
        DoubleInputWidget* editor = frame(kTable)->doubleInput();
        return editor ? editor->box()->editor() : nullptr;
    }
};

} // namespace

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
    EXPECT_NEAR(frame(kTable)->doubleInput()->width(), cell.width() * zoom(), 2);
    EXPECT_NEAR(frame(kTable)->doubleInput()->height(), cell.height() * zoom(), 2);
    EXPECT_TRUE(frame(kTable)->doubleInput()->geometry().contains(at));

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
    llog().logger().setSink([&](LogLevel level, const QString& line) {
        if (level == LogLevel::Debug && line.contains(QStringLiteral("文字编辑结束")))
            ends.append(line);
    });
    clickAt(frame(kShape), QRect(QPoint(), frame(kShape)->size()).center());
    clock.advance(300);
    llog().logger().setSink({});
    ASSERT_EQ(ends.size(), 1);
    EXPECT_TRUE(ends[0].contains(QStringLiteral("onLostFocus 文字编辑结束"))) << ends[0].toStdString();
    EXPECT_TRUE(ends[0].contains(QStringLiteral("表格"))) << ends[0].toStdString();
    EXPECT_FALSE(editing());
    EXPECT_FALSE(frame(kTable)->doubleInput());
    EXPECT_EQ(table().lastState().dataArray[2][0].content, QStringLiteral("old and new"));
    EXPECT_EQ(table().lastState().dataArray[1][0].content, QString());
    EXPECT_EQ(steps(), before + 1);

    ASSERT_TRUE(list().undoRecord());
    clock.advance(100);
    EXPECT_EQ(table().cellGrid[2][0]->text, QStringLiteral("old"));
}
