/*
 * Checks the table panel on a real editor page: adding, deleting, sizing, merging and styling
 * cells, and how these follow the selection. Calls or clicks on the panel change the table's view
 * model, which holds the cell grid, the stored cell data and the selection; the frame then follows
 * the cell sizes. With nothing selected, the controls checked here act on the whole table. The
 * panel is rebuilt or refreshed through the event loop, so the tests process events after
 * selecting and before reading its widgets.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_table_widget.h"

#include "app/pages/edit/editor_board_tool_widget/editor_page_fixture.h"
#include "pages/edit/editor_board_tool_widget/property_panel_host.h"
#include "pages/edit/provider/ribbon/table/edit_table_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_table_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/style_btn.h"
#include "widget/app_button.h"
#include "widget/input/text_input_box.h"
#include "widget/kit_text.h"
#include "widget/qty/input_num_widget.h"
#include "widget/qty/input_qty.h"
#include "widget/qty/qty_step_button.h"
#include "widget/views/switch_button.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The editor page's label with a new table (3 rows of 2 cells of 15 × 5 mm) added and selected.
class TablePanelTest : public EditorPageFixture {
protected:
    TablePanelTest()
    {
        TableRibbonModel m = makeTabelModel();
        m.x = 3;
        m.y = 4;
        model->allRibbonProvider->addNewRibbon({ribbonTransformTool().makeBaseModel(tableRibbonModelToJson(m), 8)});
        clock.advance(300);
        // The table was added last, so it is the last view. It must be selected before panel() can
        // find a table panel in the host.
        view = std::dynamic_pointer_cast<EditTableRibbonWidget>(views().last());
        select({view});
        QCoreApplication::processEvents();
    }
    // Looks the panel up on each call instead of keeping a pointer, so a test gets the one the
    // host holds now. It is null when that panel is for another kind of element.
    EditToolTableWidget* panel() const
    {
        return qobject_cast<EditToolTableWidget*>(page->board()->propertyPanel()->findChild<PropertyPanelHost*>()->panel());
    }
    EditTableRibbonViewModel& table() const { return *view->tableViewModel(); }
    EditRibbonLocationModel frame() const { return view->localtionViewModel()->getLastState(); }
    // Selects by position, as a click would, using the centre of the cell's rectangle. With
    // multi-selection on, a further call adds to the selection.
    void selectCell(int r, int c) { table().updateSelect(table().getTableCellSize()[r][c].center(), 0); }
    // Goes by the order of the number fields in the panel: 0 is the column width and 2 the line
    // width.
    QLineEdit* field(int index) const { return panel()->findChildren<InputNumFrame*>().at(index)->input()->field(); }

    std::shared_ptr<EditTableRibbonWidget> view;
};

} // namespace

TEST_F(TablePanelTest, EveryControlRecordsOneStep)
{
    ASSERT_TRUE(panel());
    struct Case {
        const char* name;
        std::function<void(EditToolTableWidget&)> act;
    };
    // The order matters, because the cases share one table: the added column and row are deleted
    // again, and "split" is the same tap as "merge" on the area just merged. The sizes differ from
    // the starting ones, as confirming an unchanged column width would record no step.
    const Case cases[] = {
        {"add column", [](EditToolTableWidget& p) { p.addColumn(); }},
        {"delete column", [](EditToolTableWidget& p) { p.deleteColumn(); }},
        {"add row", [](EditToolTableWidget& p) { p.addRow(); }},
        {"delete row", [](EditToolTableWidget& p) { p.deleteRow(); }},
        {"column width", [](EditToolTableWidget& p) { p.commitColumnWidth(2, 10); }},
        {"row height", [](EditToolTableWidget& p) { p.commitRowHeight(0, 5.1); }},
        {"line width", [](EditToolTableWidget& p) { p.commitLineWidth(1); }},
        {"merge", [](EditToolTableWidget& p) { p.tapMerge(); }},
        {"split", [](EditToolTableWidget& p) { p.tapMerge(); }},
        {"font size", [](EditToolTableWidget& p) { p.commitFontSize(4); }},
        {"font", [](EditToolTableWidget& p) { p.chooseFont(QStringLiteral("Serif")); }},
        {"bold", [](EditToolTableWidget& p) { p.toggleStyle(0); }},
        {"inverted", [](EditToolTableWidget& p) { p.toggleStyle(4); }},
        {"alignment", [](EditToolTableWidget& p) { p.chooseAlignment(2); }},
        {"spacing", [](EditToolTableWidget& p) { p.commitWordSpacing(1); }},
        {"line spacing", [](EditToolTableWidget& p) { p.commitLineSpacing(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = steps();
        c.act(*panel());
        clock.advance(200);
        EXPECT_EQ(steps(), before + 1);
    }
    EXPECT_FALSE(table().cellGrid[0][0]->isMerged); // merged, then split
    // Nothing was selected, so bold has to reach the first cell and the alignment a cell in
    // another row and column.
    EXPECT_TRUE(table().lastState().dataArray[0][0].isBold);
    EXPECT_EQ(table().lastState().dataArray[1][1].textAlignment, 2);
}

TEST_F(TablePanelTest, AddingAColumnWidensTheFrameAndTheLimitsRecordNothing)
{
    const EditRibbonLocationModel before = frame();
    panel()->addColumn();
    clock.advance(200);
    EXPECT_EQ(table().columnCount, 3);
    // A column takes its 15 mm plus a 0.4 mm line, and the last one a closing line as well: 8 ×
    // 15.8 = 126.4. The old last column gives up its closing line, 8 × 0.4 = 3.2, so the frame
    // grows by 123.2.
    EXPECT_NEAR(frame().width - before.width, 126.4 - 3.2, 1e-6);
    EXPECT_DOUBLE_EQ(frame().x, before.x);
    EXPECT_DOUBLE_EQ(frame().y, before.y);
    EXPECT_EQ(table().lastState().dataArray[0].size(), 3);
    // The frame change that followed was not spread over the cells again.
    EXPECT_NEAR(table().cellGrid[0][0]->width, 123.2, 1e-9);

    // The loop ends only because each call raises columnCount at once, without the clock. A limit
    // below 20 would keep it running for ever.
    while (table().columnCount < 20)
        panel()->addColumn();
    clock.advance(200);
    // Read after the pending steps have landed, so that a late one is not taken for a step of the
    // refused column.
    const int steps20 = steps();
    panel()->addColumn();
    clock.advance(200);
    EXPECT_EQ(steps(), steps20);
    EXPECT_EQ(table().columnCount, 20);

    // One row is the least a table keeps; the next deletion must change neither the rows nor the
    // step count.
    while (table().rowCount > 1)
        panel()->deleteRow();
    clock.advance(200);
    const int oneRow = steps();
    panel()->deleteRow();
    clock.advance(200);
    EXPECT_EQ(steps(), oneRow);
    EXPECT_EQ(table().rowCount, 1);
}

TEST_F(TablePanelTest, SizesFromTheFieldsFollowTheFirstSelectedCell)
{
    // Nothing selected: every column; the shown value is cell [0, 0]'s.
    QLineEdit* width = field(0);
    EXPECT_EQ(width->text(), QStringLiteral("15.0"));
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("10"));
    QTest::keyClick(width, Qt::Key_Return);
    clock.advance(200);
    EXPECT_NEAR(table().lastState().dataArray[2][0].contentW, 10, 1e-9);
    EXPECT_NEAR(table().lastState().dataArray[2][1].contentW, 10, 1e-9);
    // The first column is 10 mm and one line, the last 10 mm and two, so the frame is 8 × 21.2 =
    // 169.6 wide.
    EXPECT_NEAR(frame().width, 8 * (10.4 + 10.8), 1e-6);

    // The shown value confirmed again records nothing.
    const int before = steps();
    panel()->commitColumnWidth(2, 10);
    clock.advance(200);
    EXPECT_EQ(steps(), before);

    // Two cells in different columns: only the first one's column.
    table().mulitSelect(true);
    selectCell(0, 1);
    selectCell(1, 0);
    panel()->commitColumnWidth(2, 12);
    clock.advance(200);
    // Cell [0, 1] was selected first, so column 1 takes the 12 mm and column 0 stays at 10.
    EXPECT_NEAR(table().lastState().dataArray[2][1].contentW, 12, 1e-9);
    EXPECT_NEAR(table().lastState().dataArray[2][0].contentW, 10, 1e-9);

    // The line width stores at least 0.4 and records a step.
    const int lineBefore = steps();
    panel()->commitLineWidth(0.3);
    clock.advance(200);
    EXPECT_DOUBLE_EQ(table().lastState().boardW, 0.4);
    EXPECT_EQ(steps(), lineBefore + 1);
}

TEST_F(TablePanelTest, ATypedLineWidthBelowTheLeastShowsWhatIsStoredAndIsOneStep)
{
    QLineEdit* line = field(2);
    // Starts from 1 so that the 0.4 stored later is a real change, and lets this step land before
    // counting.
    panel()->commitLineWidth(1);
    clock.advance(200);
    const int before = steps();
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("0.3"));
    QTest::keyClick(line, Qt::Key_Return);
    clock.advance(200);
    // Enter has already committed the entry. Losing the focus afterwards must not commit it a
    // second time.
    line->clearFocus();
    QCoreApplication::processEvents();
    clock.advance(200);
    EXPECT_DOUBLE_EQ(table().lastState().boardW, 0.4);
    EXPECT_EQ(line->text(), QStringLiteral("0.4"));
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(TablePanelTest, TheMergeButtonAndTheCellTextFollowTheSelection)
{
    EXPECT_FALSE(panel()->cellTextBox());
    selectCell(1, 1);
    QCoreApplication::processEvents();
    // A single selected cell already offers merging, but the title is grey until a second cell
    // joins it.
    EXPECT_TRUE(panel()->mergeMode());
    EXPECT_EQ(panel()->mergeButton()->args().title, QStringLiteral("mergeTableCell"));
    EXPECT_EQ(panel()->mergeButton()->args().titleColor, QColor::fromRgba(0xFFBFBFBF));

    // Typing into the cell text box changes the cell; leaving the box is one step.
    TextInputBox* box = panel()->cellTextBox();
    ASSERT_TRUE(box);
    box->editor()->setFocus();
    QTest::keyClicks(box->editor(), QStringLiteral("cell"));
    // Checked before the clock moves: the cell text is stored with each key, while the step waits
    // until the box loses the focus.
    EXPECT_EQ(table().lastState().dataArray[1][1].content, QStringLiteral("cell"));
    const int before = steps();
    box->editor()->clearFocus();
    clock.advance(200);
    EXPECT_EQ(steps(), before + 1);

    panel()->tapMerge(); // one plain cell: an area of one
    EXPECT_FALSE(panel()->mergeMode());
    EXPECT_EQ(panel()->mergeButton()->args().title, QStringLiteral("unMergeTableCell"));

    table().mulitSelect(true);
    // Joins cell [1, 1], which is still selected. Two cells turn the title black, and the text box
    // goes because it edits one cell.
    selectCell(0, 0);
    EXPECT_TRUE(panel()->mergeMode());
    EXPECT_EQ(panel()->mergeButton()->args().titleColor, QColor(Qt::black));
    EXPECT_FALSE(panel()->cellTextBox());

    // Multi-selection off clears the selection.
    panel()->multiSelectSwitch()->setValue(true);
    table().mulitSelect(false);
    EXPECT_TRUE(table().lastState().selectList.isEmpty());
    EXPECT_FALSE(panel()->cellTextBox());

    // "System Font" stores an empty name.
    panel()->chooseFont(QStringLiteral("Serif"));
    EXPECT_EQ(table().cellGrid[0][0]->textStyle.fontName, QStringLiteral("Serif"));
    // The list shows a translated label for the system font. Storing that label as a font name
    // would tie the table to one language.
    panel()->chooseFont(kitText(QStringLiteral("editor_systemFont")));
    EXPECT_TRUE(table().cellGrid[0][0]->textStyle.fontName.isEmpty());
}

TEST_F(TablePanelTest, AStyleButtonTogglesTheShownFlag)
{
    const auto buttons = panel()->styleButtons();
    ASSERT_EQ(buttons.size(), 5);
    const int before = steps();
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    clock.advance(200);
    // No cell is selected, so a cell in the last row and column is enough to show that the flag
    // went past the first one.
    EXPECT_TRUE(table().lastState().dataArray[2][1].isObliqueness);
    EXPECT_TRUE(buttons.at(1)->isSelected());
    EXPECT_EQ(steps(), before + 1);
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    clock.advance(200);
    EXPECT_FALSE(table().lastState().dataArray[2][1].isObliqueness);
}

TEST_F(TablePanelTest, ThePanelsOwnButtonsSwitchAndStepButtonActWhereTheUserClicks)
{
    ASSERT_TRUE(panel());
    // A turned table: a new row makes the frame wider, not higher.
    model->allRibbonProvider->rotateRrbbon({view->tag()}, 90);
    clock.advance(300);
    const EditRibbonLocationModel turned = frame();
    // Button 2 adds a row. The steps here use mouse clicks rather than the panel's methods, so the
    // wiring of the widgets is tested too.
    QTest::mouseClick(panel()->lineButtons().at(2), Qt::LeftButton);
    clock.advance(200);
    EXPECT_EQ(table().rowCount, 4);
    // A 5 mm row and its 0.4 mm line.
    EXPECT_NEAR(frame().width - turned.width, 8 * (5 + 0.4), 1e-6);
    EXPECT_DOUBLE_EQ(frame().height, turned.height);
    EXPECT_DOUBLE_EQ(frame().x, turned.x);
    EXPECT_DOUBLE_EQ(frame().y, turned.y);

    // The switch turns multi-selection on; off again, it clears the cells and the cell text.
    SwitchButton* multi = panel()->multiSelectSwitch();
    QTest::mouseClick(multi, Qt::LeftButton, {}, multi->rect().center());
    clock.advance(200);
    EXPECT_TRUE(table().lastState().mutliSelect);
    selectCell(0, 0);
    EXPECT_EQ(table().lastState().selectList, (QList<QList<int>>{{0, 0}}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel()->cellTextBox());
    QTest::mouseClick(multi, Qt::LeftButton, {}, multi->rect().center());
    clock.advance(200);
    QCoreApplication::processEvents();
    EXPECT_FALSE(table().lastState().mutliSelect);
    EXPECT_TRUE(table().lastState().selectList.isEmpty());
    EXPECT_FALSE(panel()->cellTextBox());

    // The column width's up button: the first selected cell's column, 0.1 mm wider, one step.
    selectCell(1, 1);
    QCoreApplication::processEvents();
    // The arrow starts from the shown text, 15.0, so column 1 becomes 15.1 and column 0 stays at
    // 15.
    const double shown = field(0)->text().toDouble();
    const int before = steps();
    QWidget* up = panel()->findChildren<InputNumFrame*>().at(0)->input()->plusButton();
    QTest::mouseClick(up, Qt::LeftButton, {}, up->rect().center());
    clock.advance(200);
    EXPECT_NEAR(table().lastState().dataArray[0][1].contentW, shown + 0.1, 1e-9);
    EXPECT_NEAR(table().lastState().dataArray[0][0].contentW, 15, 1e-9);
    EXPECT_EQ(steps(), before + 1);
}
