/*
 * Tests the one-line field, the multi-line input field and the plain text box, which all edit text
 * held in a shared TextController. The tests type and click as a user would, then compare the
 * controller's text and selection with the widget, and the callbacks' order with the calls list.
 * Fields are built as children of the window before it is shown, and focus is set only after that.
 * The three differ in what Return, a lost focus or a tap elsewhere reports, and that is where most
 * of the checks lie.
 */
#include "manager/screen/screen_manage.h"
#include "widget/input/input_text_field.h"
#include "widget/input/one_line_text_field.h"
#include "widget/input/text_input_box.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TextFieldsTest : public ::testing::Test {
protected:
    TextFieldsTest()
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
    }
    // Kept apart from the constructor so that tests can add their fields first. The window must be
    // active before setFocus() can give a child the keyboard focus.
    void showWindow()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    QStringList calls;
    TextController controller;
    // Has to stay below controller and calls: members are destroyed in reverse order, so the
    // window takes its child fields down while the controller and the list their callbacks write
    // to still exist.
    std::unique_ptr<QWidget> window;
};

TEST_F(TextFieldsTest, OneLineFieldDefaultsAndRightBox)
{
    // A height of 0 asks for the default of 50 design units.
    auto* f = new OneLineTextField(Qt::gray, &controller, 0, {.rightWidget = new QWidget}, window.get());
    EXPECT_EQ(f->size(), QSize(qRound(uiRatio(200)), qRound(uiRatio(50))));
    const int side = qRound(uiRatio(30));
    EXPECT_EQ(f->rightBox().size(), QSize(side, side));
    // QRect::right() is the last column inside the rectangle, hence the - 1 here and the + 1
    // below. At a factor of 1 the box covers columns 170 to 199 and the field ends at 169, with no
    // gap or overlap.
    EXPECT_EQ(f->rightBox().right(), f->width() - 1);
    EXPECT_EQ(f->field()->geometry().right() + 1, f->rightBox().left());
}

TEST_F(TextFieldsTest, ReadOnlyFieldShowsTwoBlanksAndTheText)
{
    controller.setText(QStringLiteral("ab"));
    auto* f = new OneLineTextField(Qt::gray, &controller, 40, {.enable = false}, window.get());
    // With enable false a label takes the place of the line edit, so field() is null and must be
    // checked before use.
    EXPECT_EQ(f->field(), nullptr);
    EXPECT_EQ(f->readOnlyLabel()->text(), QStringLiteral("  ab"));
}

TEST_F(TextFieldsTest, ClearButtonEmptiesWithoutReportingAChange)
{
    auto* f = new OneLineTextField(Qt::gray, &controller, 40,
                                   {.showCleanBtn = true, .onChanged = [this](const QString& t) { calls << t; }}, window.get());
    showWindow();
    f->field()->setFocus();
    QTest::keyClicks(f->field(), QStringLiteral("xy"));
    // onChanged receives the whole text after each key, not the typed character.
    EXPECT_EQ(calls, QStringList({QStringLiteral("x"), QStringLiteral("xy")}));
    QTest::mouseClick(f->cleanButton(), Qt::LeftButton);
    EXPECT_EQ(controller.text(), QString());
    EXPECT_EQ(f->field()->text(), QString());
    // Still the two calls from typing: clearing updates the controller and the field without
    // onChanged. Code that must react to an emptied field cannot rely on that callback alone.
    EXPECT_EQ(calls.size(), 2);
}

TEST_F(TextFieldsTest, EnterCompletesThenSubmitsAndKeepsTheFocus)
{
    auto* f = new OneLineTextField(Qt::gray, &controller, 40,
                                   {.onEditingComplete = [this] { calls << QStringLiteral("complete"); },
                                    .onSubmitted = [this](const QString& t) { calls << QStringLiteral("submit ") + t; }},
                                   window.get());
    auto* other = new QLineEdit(window.get());
    other->move(0, 300);
    showWindow();
    f->field()->setFocus();
    QTest::keyClicks(f->field(), QStringLiteral("hi"));
    QTest::keyClick(f->field(), Qt::Key_Return);
    EXPECT_TRUE(f->field()->hasFocus());
    other->setFocus();
    // Return gives the first two entries and leaves the focus in place. Moving the focus away then
    // completes once more without submitting, so onEditingComplete has to cope with running twice
    // for one entry.
    EXPECT_EQ(calls, QStringList({QStringLiteral("complete"), QStringLiteral("submit hi"), QStringLiteral("complete")}));
}

TEST_F(TextFieldsTest, OneLineFieldRunsItsFilters)
{
    // A filter gets the old and the new value and returns the one to keep. Typing b turns A into
    // Ab, which differs from AB, so A stays; C then gives AC.
    TextInputFilter upperOnly = [](const TextEditingValue& o, const TextEditingValue& n) {
        return n.text == n.text.toUpper() ? n : o;
    };
    auto* f = new OneLineTextField(Qt::gray, &controller, 40, {.inputFormatters = {upperOnly}}, window.get());
    showWindow();
    f->field()->setFocus();
    QTest::keyClicks(f->field(), QStringLiteral("AbC"));
    EXPECT_EQ(controller.text(), QStringLiteral("AC"));
}

TEST_F(TextFieldsTest, InputFieldReportsFocusAndTakesNewLines)
{
    auto* f = new InputTextField(
        Qt::gray, &controller, [this](const QString& t) { calls << QStringLiteral("change ") + t; },
        [this] { calls << QStringLiteral("lost"); }, QMargins(),
        {.autofocus = true, .onBeginFocus = [this] { calls << QStringLiteral("focus"); }}, window.get());
    auto* other = new QLineEdit(window.get());
    other->move(0, 300);
    showWindow();
    // The focus comes from autofocus alone, once the window is shown and active.
    EXPECT_TRUE(f->field()->hasFocus());
    EXPECT_EQ(f->size(), QSize(qRound(uiRatio(200)), qRound(uiRatio(30))));
    QTest::keyClicks(f->field(), QStringLiteral("a"));
    // Return adds a line break here, where the one-line field would submit.
    QTest::keyClick(f->field(), Qt::Key_Return);
    EXPECT_EQ(controller.text(), QStringLiteral("a\n"));
    other->setFocus();
    // Only the first and last calls are compared, so the change reports between them are not
    // pinned down.
    EXPECT_EQ(calls.front(), QStringLiteral("focus"));
    EXPECT_EQ(calls.back(), QStringLiteral("lost"));
}

TEST_F(TextFieldsTest, BoxPlaceholderShowsOnlyWhileEmpty)
{
    auto* box = new TextInputBox({.controller = &controller, .placeholder = QStringLiteral("type here"), .style = appTextStyle()},
                                 window.get());
    box->resize(300, 100);
    showWindow();
    EXPECT_TRUE(box->placeholderShown());
    box->editor()->setFocus();
    QTest::keyClicks(box->editor(), QStringLiteral("a"));
    EXPECT_FALSE(box->placeholderShown());
}

TEST_F(TextFieldsTest, BoxTapWithoutValidSelectionPutsTheCaretAtTheEnd)
{
    controller.setText(QStringLiteral("hello"));
    // -1 stands for no valid selection, the state in which a tap must not place the caret by
    // position.
    controller.setSelection(-1, -1);
    auto* box = new TextInputBox({.controller = &controller, .style = appTextStyle()}, window.get());
    box->resize(300, 100);
    showWindow();
    QTest::mouseClick(box->editor()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    // The tap is near the start of the text, so a caret placed by position would not land at 5,
    // the length of hello.
    EXPECT_EQ(controller.selectionStart(), 5);
    EXPECT_TRUE(box->editor()->hasFocus());
}

TEST_F(TextFieldsTest, SelectionHandlesOnlyForPointerSelections)
{
    controller.setText(QStringLiteral("hello world"));
    auto* box = new TextInputBox({.controller = &controller, .style = appTextStyle()}, window.get());
    box->resize(300, 100);
    showWindow();
    box->editor()->setFocus();
    QTest::keyClick(box->editor(), Qt::Key_Home);
    // Selects one character by keyboard, which must leave the handles hidden.
    QTest::keyClick(box->editor(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_FALSE(box->selectionHandlesShown());
    QWidget* vp = box->editor()->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(30, 8));
    // Built by hand so that the left button is marked as held during the move. Without it the
    // editor would see plain hovering and select nothing.
    QMouseEvent move(QEvent::MouseMove, QPointF(70, 8), vp->mapToGlobal(QPointF(70, 8)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(70, 8));
    EXPECT_TRUE(box->editor()->textCursor().hasSelection());
    EXPECT_TRUE(box->selectionHandlesShown());
}

TEST_F(TextFieldsTest, BoxTapOutsideReportsAtTheTapAndAgainOnTheFocusLoss)
{
    controller.setText(QStringLiteral("abc"));
    auto* box = new TextInputBox({.controller = &controller, .style = appTextStyle(),
                                  .onBlur = [this] { calls << QStringLiteral("blur"); },
                                  .onTapOutside = [this](const QString& t) { calls << QStringLiteral("outside ") + t; }},
                                 window.get());
    box->resize(300, 100);
    showWindow();
    box->editor()->setFocus();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(700, 500));
    // The tap reports first, then the focus loss it causes calls onBlur and onTapOutside again. A
    // handler for onTapOutside must therefore accept the same text twice.
    EXPECT_EQ(calls, QStringList({QStringLiteral("outside abc"), QStringLiteral("blur"), QStringLiteral("outside abc")}));
}

} // namespace
