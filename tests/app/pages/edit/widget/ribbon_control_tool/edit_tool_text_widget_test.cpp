/*
 * Checks the text panel: number fields, content box, style buttons, vertical and arc text, turned
 * elements and spreadsheet binding. Edits go through the panel's widgets to the text's view model,
 * and the frame is then fitted again, so the tests read both the record and the location model.
 * Undo steps arrive later than the change itself, which is why the clock is moved before they are
 * counted. A second fixture replaces the binding services with callbacks that note their
 * arguments, so the panel's timing can be tested without a chooser dialog.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_text_widget.h"

#include "app/pages/edit/editor_board_tool_widget/editor_page_fixture.h"
#include "pages/edit/editor_board_tool_widget/property_panel_host.h"
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"
#include "pages/edit/widget/public_widget/slider_drop_widget.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"
#include "pages/edit/widget/ribbon_control_tool/style_btn.h"
#include "pages/edit/widget/ribbon_control_tool/text_style_controls.h"
#include "pages/edit/provider/excel_row_index_vm.h"
#include "widget/arrow_list_button.h"
#include "widget/input/text_input_box.h"
#include "widget/qty/input_num_widget.h"
#include "widget/qty/qty_step_button.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class TextPanelTest : public EditorPageFixture {
protected:
    TextPanelTest()
    {
        text = std::dynamic_pointer_cast<EditTextRibbonWidget>(textView());
        select({textView()});
    }
    // Found afresh on each call, because changing the selection or the binding can give the host
    // another panel. The result is null when the host shows a panel of another type.
    EditToolTextWidget* panel() const
    {
        return qobject_cast<EditToolTextWidget*>(page->board()->propertyPanel()->findChild<PropertyPanelHost*>()->panel());
    }
    TextRibbonModel record() const { return text->textViewModel()->lastState(); }
    // The number fields of the panel in their order: font size, character spacing, line spacing.
    QLineEdit* field(int index) const { return panel()->findChildren<InputNumFrame*>().at(index)->input()->field(); }
    // Selects the old value first so the keys replace it, then commits with Enter and handles the
    // queued events. The clock stays where it is, so the caller decides when a delayed step lands.
    void enter(QLineEdit* edit, const QString& typed)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    std::shared_ptr<EditTextRibbonWidget> text;
};

TEST_F(TextPanelTest, NumberFieldsClampRoundAndRecordOneStepPerEntry)
{
    ASSERT_TRUE(panel());
    struct Case {
        int field;
        const char* typed;
        double stored;
        const char* shown;
    };
    // The size is held within 2 to 40 and rounded to one decimal, so 3.27 becomes 3.3; both
    // spacings are cut at 5 or -5 here. Each entry differs from the value before it, so each one
    // is a real change and owes one step.
    const Case cases[] = {{0, "45", 40, "40.0"}, {0, "1", 2, "2.0"}, {0, "3.27", 3.3, "3.3"}, {2, "-7", -5, "-5.0"}, {1, "9", 5, "5.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = steps();
        enter(field(c.field), QLatin1String(c.typed));
        clock.advance(200);
        const TextRibbonModel m = record();
        const double stored = c.field == 0 ? m.fontSize : c.field == 1 ? m.wordSpacing : m.lineSpacing;
        EXPECT_DOUBLE_EQ(stored, c.stored);
        EXPECT_EQ(field(c.field)->text(), QLatin1String(c.shown));
        // Enter and the loss of focus that follows it: one step.
        EXPECT_EQ(steps(), before + 1);
    }
    // A minus sign is refused where the field cannot go below 0.
    enter(field(0), QStringLiteral("-3"));
    EXPECT_FALSE(field(0)->text().startsWith(QLatin1Char('-')));
}

// The font size field shows the element's size within the field's own range, 2 to 40, with one
// decimal; showing the panel changes nothing of the element.
TEST_F(TextPanelTest, TheFontSizeFieldShowsTheSizeWithinItsRange)
{
    const struct {
        double fontSize;
        const char* shown;
        double down;  // after a press of the down arrow, which cannot go below 2
        const char* shownDown;
    } cases[] = {{200, "40.0", 39.9, "39.9"}, {40.04, "40.0", 39.9, "39.9"}, {12.34, "12.3", 12.2, "12.2"},
                 {1, "2.0", 1, "2.0"}, {0.5, "2.0", 0.5, "2.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fontSize);
        // Clears the selection before the size changes, so that the panel has to take up the new
        // size when the text is selected again.
        select({});
        text->textViewModel()->updateFontSize(c.fontSize);
        const int before = steps();
        select({textView()});
        ASSERT_TRUE(panel());
        EXPECT_EQ(field(0)->text(), QLatin1String(c.shown));
        clock.advance(200);
        // Showing 40.0 for a stored 200 must not write 40 back, and no step may appear either.
        EXPECT_DOUBLE_EQ(record().fontSize, c.fontSize);
        EXPECT_EQ(steps(), before);
        // The arrows step from the value shown.
        QTest::mouseClick(panel()->findChildren<InputNumFrame*>().at(0)->input()->minusButton(), Qt::LeftButton);
        clock.advance(200);
        EXPECT_DOUBLE_EQ(record().fontSize, c.down);
        EXPECT_EQ(field(0)->text(), QLatin1String(c.shownDown));
    }
}

TEST_F(TextPanelTest, TypingChangesTheTextButNeverTheFontSizeAndLeavesOneStep)
{
    TextInputBox* box = panel()->contentBox();
    ASSERT_TRUE(box);
    box->editor()->setFocus();
    QCoreApplication::processEvents();
    // The size changes elsewhere while the box stays built.
    text->textViewModel()->updateFontSize(6);
    const int before = steps();
    box->editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(box->editor(), QStringLiteral("!"));
    EXPECT_EQ(record().content, QStringLiteral("Hello!"));
    EXPECT_DOUBLE_EQ(record().fontSize, 6);
    clock.advance(200);
    EXPECT_EQ(steps(), before); // no step per keystroke
    // A click outside: the click and the loss of focus it causes leave one step.
    QTest::mouseClick(page->board()->layerBar(), Qt::LeftButton);
    QCoreApplication::processEvents();
    clock.advance(200);
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(TextPanelTest, StyleButtonsToggleAndUnderlineAndStrikeGoInVerticalText)
{
    const auto buttons = panel()->findChildren<StyleBtn*>();
    ASSERT_EQ(buttons.size(), 5);
    const int before = steps();
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    clock.advance(200);
    EXPECT_TRUE(record().isBold);
    EXPECT_TRUE(buttons.at(0)->isSelected());
    EXPECT_EQ(steps(), before + 1);

    // Taken before the switch, because the old width is needed afterwards to check the new height.
    const QSizeF frame(text->localtionViewModel()->getLastState().width, text->localtionViewModel()->getLastState().height);
    // Direction 1 is vertical text. Buttons 2 and 3, underline and strike, do not apply to it and
    // are hidden, while the inverted button stays.
    TextStyleControls::chooseTextDir(TextStyleContext<EditTextRibbonWidget>{text, model->allRibbonProvider}, 1);
    EXPECT_FALSE(buttons.at(2)->isVisible());
    EXPECT_FALSE(buttons.at(3)->isVisible());
    EXPECT_TRUE(buttons.at(4)->isVisible());
    // Horizontal to vertical: the sides are raised to at least 32 and exchanged before the fit.
    EXPECT_EQ(record().textDir, 1);
    const EditRibbonLocationModel vertical = text->localtionViewModel()->getLastState();
    // Only the height is compared: it comes straight from the old width, while the new width
    // depends on how the text is fitted.
    EXPECT_DOUBLE_EQ(vertical.height, std::max(frame.width(), 32.0));
}

TEST_F(TextPanelTest, SwitchingToArcStartsAt180AndTakesTheArcRectangle50msLater)
{
    const TextStyleContext<EditTextRibbonWidget> context{text, model->allRibbonProvider};
    // Gives the text another angle first, so the 180 below can only come from the switch to arc.
    text->textViewModel()->updateAngel(90);
    const int before = steps();
    TextStyleControls::chooseTextDir(context, 2);
    EXPECT_DOUBLE_EQ(record().angel, 180);
    // Sets the arc's rectangle by hand after the switch. The frame takes it 50 ms later, so the
    // rectangle has to be read when that wait ends, not when the direction is chosen.
    text->localtionViewModel()->arcTextRect = QRectF(0, 0, 120, 70);
    clock.advance(49);
    EXPECT_NE(text->localtionViewModel()->getLastState().width, 120);
    clock.advance(1);
    EXPECT_EQ(text->localtionViewModel()->getLastState().width, 120);
    EXPECT_EQ(text->localtionViewModel()->getLastState().height, 70);
    clock.advance(200);
    // The new direction, the angle and the late frame change share one step.
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(TextPanelTest, TheAngleSliderShowsTheArcsAngleAndADragStartsFromIt)
{
    // The arrangement switch comes before the alignment switch.
    const auto switches = panel()->findChildren<SegmentSwitch*>();
    ASSERT_GE(switches.size(), 2);
    SegmentSwitch* arrangement = switches.at(0);
    // The slider exists only for arc text, so it must be missing before the third segment is
    // clicked.
    EXPECT_FALSE(panel()->findChild<SliderDropWidget*>());
    QTest::mouseClick(arrangement, Qt::LeftButton, {}, arrangement->segmentRect(2).center());
    clock.advance(200);
    QCoreApplication::processEvents();
    ASSERT_EQ(record().textDir, 2);
    ASSERT_DOUBLE_EQ(record().angel, 180);
    auto* slider = panel()->findChild<SliderDropWidget*>();
    ASSERT_TRUE(slider);
    EXPECT_TRUE(slider->isVisible());
    ASSERT_EQ(slider->values().size(), 1);
    EXPECT_DOUBLE_EQ(slider->values().first(), 180);

    // A drag that takes the handle where it is drawn and moves it a little keeps the arc near
    // its angle.
    const int before = steps();
    // Takes the handle where the slider says it draws the value. If drawing and dragging used
    // different scales, the press alone would make the angle jump.
    const QPoint handle(qRound(slider->handleCentre(slider->values().first())), slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, {}, handle);
    QTest::mouseMove(slider, handle + QPoint(3, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, handle + QPoint(3, 0));
    // Moving 3 pixels may change the angle a little; the wide margin of 20 catches a jump without
    // fixing the slider's exact scale.
    EXPECT_NEAR(record().angel, 180, 20);
    clock.advance(200);
    EXPECT_EQ(steps(), before + 1);

    // An angle set elsewhere moves the handle with it.
    text->textViewModel()->updateAngel(-90);
    QCoreApplication::processEvents();
    // Looked up again, since the panel may have built a new slider after the angle changed.
    slider = panel()->findChild<SliderDropWidget*>();
    ASSERT_TRUE(slider);
    EXPECT_DOUBLE_EQ(slider->values().first(), -90);
}

// A text turned on its side lies along the frame's height; a panel edit fits it along that
// side, so it keeps its lines and the frame's width takes their height.
TEST_F(TextPanelTest, ATurnedTextKeepsItsLinesAfterEachPanelEdit)
{
    text->textViewModel()->updateContent(QStringLiteral("A text turned on its side"));
    // Fits the frame to the new content before the turn, so the side read below is the true length
    // of the line.
    text->updateSizeAfterChangeContent();
    model->allRibbonProvider->rotateRrbbon({text->tag()});
    clock.advance(500);
    select({textView()});
    QCoreApplication::processEvents();
    ASSERT_DOUBLE_EQ(text->localtionViewModel()->getLastState().rotation, 90);
    // At 90 degrees the text runs down the board: the frame's height is the length available to a
    // line, and its width is the height of the fitted lines.
    const double along = text->localtionViewModel()->getLastState().height;
    const double lineHeight = text->textViewModel()->fitSize(along).height();
    ASSERT_DOUBLE_EQ(text->localtionViewModel()->getLastState().width, lineHeight);

    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    // The edits add up on one element, and each has to leave the height alone. An edit that fitted
    // the text along the frame's width would break it into many short lines.
    const Case cases[] = {
        {"font size", [this] { enter(field(0), QStringLiteral("3.5")); }},
        {"character spacing", [this] { enter(field(1), QStringLiteral("0.2")); }},
        {"line spacing", [this] { enter(field(2), QStringLiteral("1.5")); }},
        {"content box",
         [this] {
             TextInputBox* box = panel()->contentBox();
             // The assertion returns from the lambda only, not from the test, so the loop's checks
             // still run after it fails.
             ASSERT_TRUE(box);
             box->editor()->setFocus();
             box->editor()->moveCursor(QTextCursor::End);
             QTest::keyClicks(box->editor(), QStringLiteral("!"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit();
        clock.advance(200);
        const EditRibbonLocationModel f = text->localtionViewModel()->getLastState();
        // The expected width is worked out again for each case, because size, line spacing and
        // content can all change the height of the lines.
        EXPECT_DOUBLE_EQ(f.height, along);
        EXPECT_DOUBLE_EQ(f.width, text->textViewModel()->fitSize(along).height());
    }
}

// An arc text's frame takes its arc's box after a typed change, turned with the element; a text
// typed away keeps the box it had, so the element stays where the user can take it.
TEST_F(TextPanelTest, AnArcTextsFrameFollowsItsArcTurnedAndKeepsItsBoxWhenEmptied)
{
    const auto switches = panel()->findChildren<SegmentSwitch*>();
    ASSERT_GE(switches.size(), 1);
    QTest::mouseClick(switches.at(0), Qt::LeftButton, {}, switches.at(0)->segmentRect(2).center());
    clock.advance(200);
    QCoreApplication::processEvents();
    ASSERT_EQ(record().textDir, 2);
    model->allRibbonProvider->rotateRrbbon({text->tag()});
    clock.advance(500);
    select({textView()});
    QCoreApplication::processEvents();
    ASSERT_DOUBLE_EQ(text->localtionViewModel()->getLastState().rotation, 90);

    TextInputBox* box = panel()->contentBox();
    ASSERT_TRUE(box);
    box->editor()->setFocus();
    box->editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(box->editor(), QStringLiteral(" there"));
    QCoreApplication::processEvents();
    clock.advance(200);
    // A copy, because the same rectangle is compared again after the text has been deleted and the
    // view model's own value may have changed.
    const QRectF arc = text->localtionViewModel()->arcTextRect;
    ASSERT_FALSE(arc.isEmpty());
    EditRibbonLocationModel f = text->localtionViewModel()->getLastState();
    // On its side the arc's width runs down the board.
    EXPECT_NEAR(f.width, arc.height(), 0.01);
    EXPECT_NEAR(f.height, arc.width(), 0.01);

    box->editor()->selectAll();
    QTest::keyClick(box->editor(), Qt::Key_Delete);
    QCoreApplication::processEvents();
    clock.advance(200);
    ASSERT_TRUE(record().content.isEmpty());
    // With no text there is no arc to measure. The frame has to keep the last box, or it would
    // shrink to nothing and could no longer be grabbed.
    f = text->localtionViewModel()->getLastState();
    EXPECT_NEAR(f.width, arc.height(), 0.01);
    EXPECT_NEAR(f.height, arc.width(), 0.01);
}

TEST_F(TextPanelTest, BoundTextShowsTheSourceRowsWithoutTheChecksumPrefix)
{
    // Reads the text a row displays. The cast is unchecked, so it relies on each source row being
    // an ArrowListButton.
    auto rowText = [this](int i) { return static_cast<ArrowListButton*>(panel()->sourceRows().at(i))->displayText(); };
    ASSERT_EQ(panel()->sourceRows().size(), 1);
    EXPECT_TRUE(rowText(0).contains(QStringLiteral("Manual input")));

    ExcelRibbonModel sheet;
    // The file name starts with the checksum and a dash. The row is to show "prices.xlsx", while
    // the binding goes on using the full name as its key.
    sheet.fileName = QStringLiteral("abc123-prices.xlsx");
    sheet.md5 = QStringLiteral("abc123");
    sheet.sheetName = QStringLiteral("Sheet1");
    ExcelSheetModel tab;
    tab.name = QStringLiteral("Sheet1");
    sheet.sheetModelList = {tab};
    addSpreadsheet(sheet);
    select({textView()});
    TextRibbonModel bound = record();
    bound.excelFileName = sheet.fileName;
    bound.excelColumnName = QStringLiteral("Price");
    bound.excelColumCoordinate = QStringLiteral("B");
    text->textViewModel()->updateModel(bound);
    QCoreApplication::processEvents();
    // An unbound text has one row, the source. Binding adds a row for the file and one for the
    // column, and the content box goes.
    ASSERT_EQ(panel()->sourceRows().size(), 3);
    EXPECT_TRUE(rowText(0).contains(QStringLiteral("Bind Excel Data")));
    EXPECT_TRUE(rowText(1).contains(QStringLiteral("prices.xlsx")));
    EXPECT_FALSE(rowText(1).contains(QStringLiteral("abc123")));
    EXPECT_TRUE(rowText(2).contains(QStringLiteral("Price")));
    EXPECT_FALSE(panel()->contentBox());
}

} // namespace

namespace {

// The binding services are recorded instead of run.
class TextPanelBindingTest : public TextPanelTest {
protected:
    TextPanelBindingTest()
    {
        // Keeps the callback instead of opening a dialog, so a test can choose a column itself
        // whenever it likes.
        excel.bindRibbonDialog = [this](const ExcelRibbonModel&, RibbonType kind, std::optional<int> column,
                                        ExcelBindingServices::ChoiceAction choose) {
            chooserKind = kind;
            chooserColumn = column;
            chosen = std::move(choose);
        };
        excel.bindExcelToRibbon = [this](EditAllRibbon&, const ExcelColumnChoice& choice, int, bool, int tag) {
            boundTag = tag;
            boundColumn = choice.columnIndex;
        };
        excel.indexExcelRow = [this](EditAllRibbon&, int row) { filledRow = row; };
        ExcelRibbonModel sheet;
        sheet.fileName = QStringLiteral("data.csv");
        addSpreadsheet(sheet);
        clock.advance(200);
        // Built last, once the callbacks are in place and the spreadsheet has been added, since
        // the panel is handed the services when it is made.
        panel = std::make_unique<EditToolTextWidget>(text, model->allRibbonProvider, [] {}, excel);
    }

    ExcelBindingServices excel;
    // A panel of the test's own, which hides the inherited panel() method. It is declared after
    // the services and so destroyed before them.
    std::unique_ptr<EditToolTextWidget> panel;
    std::optional<RibbonType> chooserKind;
    std::optional<int> chooserColumn;
    ExcelBindingServices::ChoiceAction chosen;
    // The -1 in these fields means that the service has not been called; real tags, columns and
    // rows replace it.
    int boundTag = -1;
    int boundColumn = -1;
    int filledRow = -1;
};

TEST_F(TextPanelBindingTest, BindingAColumnFillsTheTextFromTheCurrentRowAsOneStep)
{
    // Source 0 is binding to a spreadsheet. The text is not bound yet, so the chooser gets no
    // column to select beforehand.
    panel->chooseSource(0);
    EXPECT_FALSE(chosen); // the chooser opens 100 ms later
    clock.advance(100);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chooserKind, RibbonType::text);
    EXPECT_FALSE(chooserColumn.has_value());
    const int before = steps();
    // Plays the user's choice of column 2. The binding is made at once, but the row is filled in
    // 150 ms later, so the checks stand on both sides of that moment.
    chosen({2, RibbonType::text, 0});
    EXPECT_EQ(boundTag, text->tag());
    EXPECT_EQ(boundColumn, 2);
    clock.advance(149);
    EXPECT_EQ(filledRow, -1);
    clock.advance(1);
    EXPECT_EQ(filledRow, excelRowIndexVMProvider().read(model->allRibbonProvider->localUUID)->getIndex());
    // Binding and filling change the text one after the other, yet one undo must take back both.
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(TextPanelBindingTest, ManualInputOnABoundElementKeepsItsText)
{
    TextRibbonModel bound = record();
    bound.content = QStringLiteral("From row 1");
    bound.excelFileName = QStringLiteral("data.csv");
    bound.excelColumnName = QStringLiteral("Name");
    bound.excelColumCoordinate = QStringLiteral("C");
    text->textViewModel()->updateModel(bound);
    panel->chooseColumn();
    clock.advance(100);
    // The column letter becomes an index counted from 0: A is 0, so C is 2.
    EXPECT_EQ(chooserColumn, 2); // the bound column pre-selected
    // Source 1 is manual input: it removes the binding but leaves the row's value as ordinary text
    // that can be edited in the box.
    panel->chooseSource(1);
    EXPECT_FALSE(text->textViewModel()->hasBindExcel());
    EXPECT_EQ(record().content, QStringLiteral("From row 1"));
    EXPECT_TRUE(panel->contentBox());
}

} // namespace
