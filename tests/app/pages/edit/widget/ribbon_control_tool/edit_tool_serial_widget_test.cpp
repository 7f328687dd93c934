/*
 * Drives the serial number panel's fields with real key events and checks what reaches the
 * element's record, text and frame. The shown text is prefix, start value and suffix joined, so an
 * edit to one of them can also change how the text wraps. Start value, prefix and suffix are
 * stored while typing and add no undo step here, whereas a font size entry adds one.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_serial_widget.h"

#include "app/pages/edit/widget/ribbon_control_tool/element_panel_fixture.h"
#include "pages/edit/widget/ribbon/edit_serial_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/panel_num_field.h"
#include "keyboard/keyboard_focus.h"
#include "widget/input/one_line_text_field.h"
#include "widget/qty/input_num_widget.h"

namespace {

class SerialPanelTest : public ElementPanelFixture {
protected:
    SerialPanelTest()
    {
        serial = std::dynamic_pointer_cast<EditSerialRibbonWidget>(
            add(R"({"x":2,"y":12,"width":30,"height":5,"fontSize":3,"startValue":"01","incrementValue":1})", 11));
        panel = panelOf<EditToolSerialWidget>(serial);
    }
    SerialRibbonModel record() const { return serial->textViewModel()->lastState(); }
    // Types at the cursor without selecting the old text or pressing Enter, so what the tests see
    // afterwards was stored by the keystrokes themselves.
    static void type(OneLineTextField* field, const QString& keys)
    {
        field->field()->setFocus();
        QTest::keyClicks(field->field(), keys);
        QCoreApplication::processEvents();
    }

    std::shared_ptr<EditSerialRibbonWidget> serial;
    EditToolSerialWidget* panel = nullptr;
};

TEST_F(SerialPanelTest, TheStartValueTakesDigitsOnlyAndIsNeverEmpty)
{
    ASSERT_TRUE(panel);
    const int before = steps();
    QLineEdit* start = panel->startField()->field();
    start->setFocus();
    start->selectAll();
    QTest::keyClick(start, Qt::Key_Backspace);
    // Deleting the whole value puts "1" in both the field and the record at once, without waiting
    // for Enter.
    EXPECT_EQ(start->text(), QStringLiteral("1"));
    EXPECT_EQ(record().startValue, QStringLiteral("1"));
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("0a0b7"));
    // The letters are dropped and the zeros stay: the start value is kept as text, so "007" does
    // not become 7.
    EXPECT_EQ(record().startValue, QStringLiteral("007"));
    EXPECT_EQ(serial->textViewModel()->getContent(), QStringLiteral("007"));
    QTest::keyClick(start, Qt::Key_Return);
    clock.advance(200);
    EXPECT_EQ(steps(), before); // these rows record nothing of their own
}

TEST_F(SerialPanelTest, TheIncrementIsClampedAndLeavesTheFrame)
{
    const EditRibbonLocationModel frame = frameOf(serial);
    QLineEdit* increment = panel->incrementField()->field();
    struct Case {
        const char* typed;
        int stored;
    };
    // Values are held within 1 to 10000. In the last case the keys 2 and 5 are all that remain,
    // giving 25.
    const Case cases[] = {{"20000", 10000}, {"0", 1}, {"5", 5}, {"2.5", 25}}; // the point is not taken
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        enter(increment, QLatin1String(c.typed));
        EXPECT_EQ(record().incrementValue, c.stored);
    }
    EXPECT_EQ(frameOf(serial), frame);
}

TEST_F(SerialPanelTest, ThePrefixAndSuffixChangeTheTextButNeverTheFontSize)
{
    const int before = steps();
    // The size changes elsewhere while the panel stays built.
    serial->textViewModel()->updateFontSize(6);
    type(panel->prefixField(), QStringLiteral("No."));
    // While the field holds the focus its keys are not the canvas shortcuts.
    EXPECT_FALSE(keyboardInEditorBoardFocusProvider().read()->boardHasKeyboard());
    EXPECT_EQ(record().prefix, QStringLiteral("No."));
    EXPECT_DOUBLE_EQ(record().fontSize, 6);
    type(panel->suffixField(), QStringLiteral("-A"));
    EXPECT_EQ(serial->textViewModel()->getContent(), QStringLiteral("No.01-A"));
    EXPECT_DOUBLE_EQ(record().fontSize, 6);
    panel->suffixField()->field()->clearFocus();
    EXPECT_TRUE(keyboardInEditorBoardFocusProvider().read()->boardHasKeyboard());
    clock.advance(200);
    EXPECT_EQ(steps(), before);
}

TEST_F(SerialPanelTest, APrefixThatWrapsMakesTheFrameTaller)
{
    const double height = frameOf(serial).height;
    type(panel->prefixField(), QStringLiteral("A long prefix that cannot fit on one line of this frame "));
    clock.advance(100);
    EXPECT_GT(frameOf(serial).height, height);
    // The width stays at 30 mm × 8 = 240, so the wrapped text can grow only downwards.
    EXPECT_EQ(frameOf(serial).width, 240);
}

TEST_F(SerialPanelTest, TheFontSizeIsClampedButNotRounded)
{
    // The increment field comes first, then the font size field.
    QLineEdit* size = panel->findChildren<InputNumFrame*>().at(1)->input()->field();
    const int before = steps();
    enter(size, QStringLiteral("3.27"));
    clock.advance(200);
    // The record keeps both decimals here; the text panel's size field would store 3.3 for the
    // same entry.
    EXPECT_DOUBLE_EQ(record().fontSize, 3.27);
    EXPECT_EQ(steps(), before + 1);
}

} // namespace
