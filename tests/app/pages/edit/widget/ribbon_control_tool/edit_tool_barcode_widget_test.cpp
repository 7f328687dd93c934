/*
 * Tests the property panel of a barcode element: symbology, content, text position, text size,
 * type tooltip and the spreadsheet source. The fixture puts one barcode on the board and opens its
 * panel; a test then acts on the panel or the view model, advances the clock and reads the stored
 * model back. The number of recorded steps is compared as well, since several edits made together
 * may count as one step and an unchanged value may still count.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_barcode_widget.h"

#include "app/pages/edit/widget/ribbon_control_tool/element_panel_fixture.h"
#include "l10n/localize.h"
#include "pages/edit/provider/ribbon/code/edit_barcode_ribbon_view_model.h"
#include "pages/edit/widget/ribbon_control_tool/code_content_box.h"
#include "pages/edit/widget/ribbon_control_tool/excel_source_block.h"
#include "pages/edit/widget/ribbon_control_tool/panel_num_field.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"
#include "widget/input/text_input_box.h"
#include "widget/views/label_widget.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QToolTip>

namespace {

// The panel is a plain pointer that the fixture does not own. After the selection has moved to
// another element it has to be fetched again with panelOf, as the typing test does.
class BarcodePanelTest : public ElementPanelFixture {
protected:
    // GoogleTest's fatal assertions cannot be used in a constructor, so the check that a panel was
    // found is left to the first test.
    BarcodePanelTest()
    {
        // The element starts as type 1, which is row 0 of the type list, with text position 2 and
        // a text size of 2.4; the tests below build on these values.
        barcode = add(R"({"x":2,"y":12,"width":30,"height":10,"content":"1234567890","encondingType":1,"fontSize":2.4,"style":2})", 2);
        panel = panelOf<EditToolBarcodeWidget>(barcode);
    }
    // The cast gives null for any other kind of view model and record() dereferences the result
    // unchecked, so barcode has to stay a barcode element.
    EditBarcodeRibbonViewModel* holder() const { return dynamic_cast<EditBarcodeRibbonViewModel*>(barcode->ribbonViewModel.get()); }
    BarcodeRibbonModel record() const { return holder()->lastState(); }

    std::shared_ptr<EditRibbonBaseWidget> barcode;
    EditToolBarcodeWidget* panel = nullptr;
};

TEST_F(BarcodePanelTest, TheBorderIsRedWhileTheSymbologyCannotDrawTheContent)
{
    ASSERT_TRUE(panel);
    const EditRibbonLocationModel frame = frameOf(barcode);
    struct Case {
        int typeRow; // list order: 128, 39, 93, Codabar, EAN-8, EAN-13, UPC-A, UPC-E, ITF
        const char* content;
        int storedType;
        bool red;
    };
    // The stored type is the row plus one: row 4 is stored as 5. Ten digits pass for EAN-8, while
    // one letter among twelve characters is enough to turn EAN-13 red.
    const Case cases[] = {{4, "1234567890", 5, false}, // fitted to EAN-8, not empty
                          {5, "123456789012", 6, false},
                          {5, "12345678901A", 6, true},
                          {0, "", 1, true},
                          {0, "Label 7", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const int before = steps();
        // The new content and the choice of type after it make one step together. Rows 5 and 0
        // come twice in a row, so choosing the type already set has to record as well.
        holder()->updateContent(QString::fromUtf8(c.content));
        panel->chooseType(c.typeRow);
        clock.advance(200);
        EXPECT_EQ(record().encondingType, c.storedType);
        EXPECT_EQ(record().content, QString::fromUtf8(c.content)); // never changed or refused
        EXPECT_EQ(panel->contentBox()->showsError(), c.red);
        EXPECT_EQ(steps(), before + 1);
    }
    EXPECT_EQ(frameOf(barcode), frame);
}

TEST_F(BarcodePanelTest, TypingALetterIntoEan13TurnsTheBorderRedAtOnceAndRecordsOnLeaving)
{
    holder()->updateContent(QStringLiteral("123456789012"));
    panel->chooseType(5);
    clock.advance(200);
    // A fresh panel fills its field from the element.
    select({textView()});
    panel = panelOf<EditToolBarcodeWidget>(barcode);
    QPlainTextEdit* editor = panel->contentBox()->box()->editor();
    editor->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->contentBox()->showsError());
    const int before = steps();
    // The cursor goes to the end so that the X follows the twelve digits instead of landing among
    // them.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral("X"));
    // Content and border are checked before the clock moves: both follow the key press itself, and
    // only the step waits until the field is left.
    EXPECT_EQ(record().content, QStringLiteral("123456789012X"));
    EXPECT_TRUE(panel->contentBox()->showsError());
    clock.advance(200);
    EXPECT_EQ(steps(), before);
    // A click outside and the loss of focus it causes: one step.
    QTest::mouseClick(page->board()->layerBar(), Qt::LeftButton);
    QCoreApplication::processEvents();
    clock.advance(200);
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(BarcodePanelTest, TheTextPositionSegmentsStoreBelowNoneAbove)
{
    // Indexed by segment: the first stores 2, the second 0 and the third 1. The element already
    // starts at 2, so the first click changes nothing and must still record a step.
    const int expected[] = {2, 0, 1};
    for (int segment = 0; segment < 3; ++segment) {
        SCOPED_TRACE(segment);
        const int before = steps();
        QTest::mouseClick(panel->textPositionSwitch(), Qt::LeftButton, {},
                          panel->textPositionSwitch()->segmentRect(segment).center());
        clock.advance(10);
        EXPECT_EQ(record().style, expected[segment]);
        EXPECT_EQ(panel->textPositionSwitch()->value(), expected[segment]);
        EXPECT_EQ(steps(), before + 1);
    }
}

TEST_F(BarcodePanelTest, TheTextSizeIsClampedAndEveryConfirmationRecordsAfter100ms)
{
    QLineEdit* size = panel->fontSizeField()->field();
    struct Case {
        const char* typed;
        double stored;
    };
    // Values are held between 2 and 50 and rounded to one decimal, so 3.27 becomes 3.3. The second
    // case confirms the 50 left by the first, which shows that an unchanged size records too.
    const Case cases[] = {{"60", 50.0}, {"50", 50.0}, {"1", 2.0}, {"3.27", 3.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = steps();
        enter(size, QLatin1String(c.typed));
        // Stops one millisecond short of the delay, so that a step recorded too early is caught as
        // well as a missing one.
        clock.advance(99);
        EXPECT_EQ(steps(), before);
        clock.advance(1);
        EXPECT_DOUBLE_EQ(record().fontSize, c.stored);
        EXPECT_EQ(steps(), before + 1); // also unchanged; the loss of focus adds none
    }
}

TEST_F(BarcodePanelTest, TheTypeTooltipEndsWithTheAllowedCharacters)
{
    EXPECT_EQ(EditToolBarcodeWidget::kTipsCharacters.size(), 23);
    // Both characters are full-width forms: the exclamation mark here and the closing bracket at
    // index 16.
    EXPECT_EQ(EditToolBarcodeWidget::kTipsCharacters.at(0), QChar(0xFF01));
    EXPECT_EQ(EditToolBarcodeWidget::kTipsCharacters.at(16), QChar(0xFF09));
    LabelWidget* label = panel->typeLabel();
    const QPoint at = label->noticeIconRect().center();
    // The help event is sent directly instead of waiting for the mouse to rest, and it points at
    // the middle of the notice icon. QToolTip::text() then gives the text of the tip on screen.
    QHelpEvent help(QEvent::ToolTip, at, label->mapToGlobal(at));
    QCoreApplication::sendEvent(label, &help);
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("This barcode type only supports")));
    EXPECT_TRUE(QToolTip::text().endsWith(EditToolBarcodeWidget::kTipsCharacters));
}

TEST_F(BarcodePanelTest, TheTypeTooltipSpeaksOfTheChosenKindInTheUsersLanguage)
{
    const struct {
        const char* locale;
        int typeRow;
        const char* tip;
    } cases[] = {
        {"en", 8, "ITF25: Digits only: up to 15, completed with zeros in front and the check digit, or 16 with their check digit."},
        {"de", 1, "Code39: Nur Ziffern, Großbuchstaben, das Leerzeichen und diese Zeichen: - . $ / + %"},
        {"ja", 3, "CodeBar: 使用できるのは数字と次の記号のみで、前後に開始文字と終了文字を付けることもできます: - $ : / . +  (A–D … A–D)"},
        {"ru", 4, "EAN-8: Только цифры. Используются первые 7, недостающие заменяются нулями, и добавляется контрольная цифра."},
    };
    LabelWidget* label = panel->typeLabel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The language is loaded before the type is chosen, so both the name and the rule in the
        // tip have to come out in it.
        Localize::load(LocaleId(QString::fromLatin1(c.locale)));
        panel->chooseType(c.typeRow);
        clock.advance(200);
        const QPoint at = label->noticeIconRect().center();
        QHelpEvent help(QEvent::ToolTip, at, label->mapToGlobal(at));
        QCoreApplication::sendEvent(label, &help);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.tip));
    }
    // The loaded language outlives the test, so English is put back for the tests that compare
    // English texts. Nothing in the loop returns early, so this line is reached even when a case
    // fails.
    Localize::load(LocaleId(QStringLiteral("en")));
}

TEST_F(BarcodePanelTest, ABoundElementHasNoContentFieldUntilManualInput)
{
    ExcelRibbonModel sheet;
    sheet.fileName = QStringLiteral("data.csv");
    addSpreadsheet(sheet);
    clock.advance(200);
    panel = panelOf<EditToolBarcodeWidget>(barcode);
    // Starts from a copy of the current record and passes content and binding on in one update, so
    // the element is never bound with only some of these fields set.
    BarcodeRibbonModel bound = record();
    bound.content = QStringLiteral("From row 1");
    bound.excelFileName = sheet.fileName;
    bound.excelColumnName = QStringLiteral("Code");
    bound.excelColumCoordinate = QStringLiteral("A");
    holder()->updateModel(bound);
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->contentBox()->box());
    // Source 1 is manual input and source 0 the spreadsheet. Leaving the binding keeps the
    // content, which then fills the new field.
    panel->sourceBlock()->chooseSource(1);
    EXPECT_FALSE(holder()->hasBindExcel());
    EXPECT_EQ(record().content, QStringLiteral("From row 1"));
    ASSERT_TRUE(panel->contentBox()->box());
    EXPECT_EQ(panel->contentBox()->box()->editor()->toPlainText(), QStringLiteral("From row 1"));
}

TEST_F(BarcodePanelTest, BindExcelDataWithoutASpreadsheetStartsTheImport)
{
    panel->sourceBlock()->chooseSource(0);
    clock.advance(100);
    EXPECT_EQ(imports, 1);
}

} // namespace
