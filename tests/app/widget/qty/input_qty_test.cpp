/*
 * Exercises the quantity field through its buttons, its text, its timer and its owner's
 * controller, and compares the text with the values reported. Settings come from integer() or
 * decimal(), and make() adds callbacks that append to the fixture's vectors, then shows the field
 * in an active window. Changes while typing or stepping go to one vector, steps also to one for
 * their direction, and finished entries to two more, depending on how the editing ended. The fake
 * clock stands in for real time, so repeats happen just when a test advances it.
 */
#include "widget/qty/input_qty.h"

#include "support/fake_clock.h"
#include "widget/input/text_controller.h"
#include "widget/qty/qty_step_button.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// Used by GoogleTest in failure messages. It shows the kind as well, since a whole number and a
// real of the same size are not equal.
inline void PrintTo(const QtyValue& v, std::ostream* os)
{
    *os << qty::numberText(v).toStdString() << (v.isInt() ? " (int)" : " (real)");
}

#include <memory>

namespace {

using Opt = std::optional<QtyValue>;

class InputQtyTest : public ::testing::Test {
protected:
    // The callbacks set here overwrite those in the given settings. Assigning the new window
    // destroys the previous one together with its field, so a qty pointer kept from an earlier
    // call is no longer valid. The vectors keep their contents.
    InputQty* make(InputQtySettings s)
    {
        s.onValueChanged = [this](QtyValue v) { changed.push_back(v); };
        s.onStepUp = [this](QtyValue v) { ups.push_back(v); };
        s.onStepDown = [this](QtyValue v) { downs.push_back(v); };
        s.onEditingDone = [this](Opt v) { done.push_back(v); };
        s.onTapOutsideDone = [this](Opt v) { outside.push_back(v); };
        window = std::make_unique<QWidget>();
        // The window is larger than the field, which ends at x 210 and y 60, to leave room for a
        // click outside it.
        window->resize(300, 100);
        qty = new InputQty(std::move(s), window.get());
        qty->setGeometry(10, 10, 200, 50);
        window->show();
        // A field gets keyboard focus just in an active window, and the tests on focus loss depend
        // on that.
        QApplication::setActiveWindow(window.get());
        return qty;
    }
    static InputQtySettings integer(QtyValue init, QtyValue min, QtyValue max, QtyValue step)
    {
        InputQtySettings s;
        s.initialValue = init;
        s.minValue = min;
        s.maxValue = max;
        s.step = step;
        s.outputType = QtyOutputType::Integer;
        s.maxDecimalPlaces = 0;
        s.checkDecimalPlaces = false;
        return s;
    }
    // Starts from the whole-number settings and changes the output kind, the number of decimals
    // and the rounding check.
    static InputQtySettings decimal(QtyValue init, QtyValue min, QtyValue max, QtyValue step, bool check = false)
    {
        InputQtySettings s = integer(init, min, max, step);
        s.outputType = QtyOutputType::Double;
        s.maxDecimalPlaces = 1;
        s.checkDecimalPlaces = check;
        return s;
    }
    // Replaces the whole text as a user edit (select all, type).
    void typeText(const QString& text)
    {
        qty->field()->setFocus();
        qty->field()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(qty->field(), Qt::Key_Backspace);
        else
            qty->field()->insert(text);
    }
    QString text() const { return qty->field()->text(); }

    FakeClock clock;
    std::vector<QtyValue> changed, ups, downs;
    std::vector<Opt> done, outside;
    // Last, so it goes first: its focus loss still reports into the vectors.
    std::unique_ptr<QWidget> window;
    // Owned by the window through Qt's parent link, so it must not be deleted here.
    InputQty* qty = nullptr;
};

TEST_F(InputQtyTest, DecimalStepsAreExact)
{
    // In plain doubles 0.2 + 0.1 gives 0.30000000000000004, which would fail the exact comparison
    // with 0.3. In the last case 4.95 + 0.1 would be 5.05, so the step ends at the maximum of 5.
    const struct {
        QtyValue start;
        bool up;
        const char* text;
        QtyValue reported;
    } cases[] = {
        {0.2, true, "0.3", 0.3},
        {0.3, false, "0.2", 0.2},
        {2.26, true, "2.4", 2.36},  // text keeps one decimal, the value keeps two
        {-4.9, false, "-5.0", -5.0},
        {4.95, true, "5.0", 5},  // reaches the limit, which stays as given
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qty::numberText(c.start).toStdString());
        changed.clear();
        make(decimal(c.start, -5, 5, 0.1));
        c.up ? qty->plus() : qty->minus();
        EXPECT_EQ(text(), QString::fromLatin1(c.text));
        ASSERT_EQ(changed.size(), 1u);
        // The limit is written as the whole number 5, but a decimal field reports reals, so the
        // expected value is converted before comparing.
        EXPECT_EQ(changed[0], c.reported.as(QtyOutputType::Double));
        // The vectors for the two directions are not cleared between cases, so the newest entry is
        // the one to look at.
        EXPECT_EQ(c.up ? ups.back() : downs.back(), c.reported.as(QtyOutputType::Double));
    }
}

TEST_F(InputQtyTest, IntegerStepStopsAtTheLimitAndDisablesThatButton)
{
    // One step of 2 from 9 would reach 11, so it is cut to 10. The second click meets a disabled
    // button and reports nothing.
    make(integer(9, 0, 10, 2));
    EXPECT_TRUE(qty->plusButton()->stepEnabled());
    QTest::mouseClick(qty->plusButton(), Qt::LeftButton);
    EXPECT_EQ(text(), QStringLiteral("10"));
    EXPECT_EQ(changed, std::vector<QtyValue>{10});
    EXPECT_FALSE(qty->plusButton()->stepEnabled());
    QTest::mouseClick(qty->plusButton(), Qt::LeftButton);
    EXPECT_EQ(changed.size(), 1u);
    EXPECT_TRUE(qty->minusButton()->stepEnabled());
}

TEST_F(InputQtyTest, StepOnTextThatIsNoNumberStartsFromTheInitialValue)
{
    // With the field empty there is no number to step from, so the initial 4 is used and the step
    // gives 5.
    make(integer(4, 0, 10, 1));
    typeText(QString());
    qty->plus();
    EXPECT_EQ(text(), QStringLiteral("5"));
}

TEST_F(InputQtyTest, TypingReportsNumbersUnclampedAndRefusesTheRest)
{
    const struct {
        bool decimal;
        const char* typed;
        const char* shown;
        std::vector<QtyValue> reported;
    } cases[] = {
        {false, "12", "12", {12}},   // out of range while typing is fine
        {false, "1.5", "3", {}},     // whole numbers only: back to the current value
        {false, "abc", "3", {}},
        {false, "", "", {}},         // empty stays, nothing reported
        {true, "-", "-", {}},
        {true, "3", "3", {3.0}},     // a whole number in a decimal field is a real
        {true, "2.", "2.", {2.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        changed.clear();
        make(c.decimal ? decimal(3, -10, 10, 1) : integer(3, 0, 10, 1));
        typeText(QString::fromLatin1(c.typed));
        EXPECT_EQ(text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(changed, c.reported);
        // The cursor ends up behind the text whether the edit was taken or refused.
        EXPECT_EQ(qty->field()->cursorPosition(), text().size());
    }
}

TEST_F(InputQtyTest, FinishingBringsTheEntryIntoRange)
{
    // Out-of-range entries move to the nearer limit. Without the rounding check 2.36 keeps both
    // decimals although the settings name one, while a whole number typed into a decimal field
    // gains its ".0".
    const struct {
        bool decimal;
        bool check;
        const char* typed;
        const char* shown;
        QtyValue result;
    } cases[] = {
        {false, false, "12", "10", 10},
        {false, false, "10", "10", 10},
        {false, false, "-5", "0", 0},
        {true, true, "2.36", "2.4", 2.4},
        {true, false, "2.36", "2.36", 2.36},
        {true, false, "3", "3.0", 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto s = c.decimal ? decimal(1, 0, 10, 0.1, c.check) : integer(1, 0, 10, 1);
        make(std::move(s));
        qty->field()->setText(QString::fromLatin1(c.typed));
        // Finishing is called directly, and its result, the text shown and the current value must
        // agree afterwards.
        const Opt r = qty->finishInput(false);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, c.result);
        EXPECT_EQ(text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(qty->currentValue(), r);
    }
}

TEST_F(InputQtyTest, EnterOnAnEmptyFieldBringsBackTheLastValueAndReportsTwice)
{
    make(integer(3, 0, 10, 1));
    typeText(QStringLiteral("7"));
    // The second report expected below comes from losing focus, so the test makes sense just if
    // the field has it now.
    ASSERT_TRUE(qty->field()->hasFocus());
    typeText(QString());
    QTest::keyClick(qty->field(), Qt::Key_Return);
    EXPECT_EQ(text(), QStringLiteral("7"));
    // The value brought back is the typed 7, not the initial 3. It is reported once for Enter and
    // once more as the field gives up focus.
    EXPECT_EQ(done, std::vector<Opt>({QtyValue(7), QtyValue(7)}));
    EXPECT_FALSE(qty->field()->hasFocus());
}

TEST_F(InputQtyTest, TypedOutOfRangeValueIsReportedClampedOnEnter)
{
    make(integer(3, 0, 10, 1));
    typeText(QStringLiteral("12"));
    EXPECT_EQ(changed, std::vector<QtyValue>{12});
    QTest::keyClick(qty->field(), Qt::Key_Return);
    EXPECT_EQ(text(), QStringLiteral("10"));
    // The focus loss after Enter may add a second report, so the first one is examined.
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.front(), Opt(QtyValue(10)));
}

TEST_F(InputQtyTest, TapOutsideFinishesThenTheFocusLossReportsAgain)
{
    make(integer(3, 0, 10, 1));
    typeText(QStringLiteral("15"));
    // The point lies right of and below the field. The entry 15 is cut to 10 and goes to the
    // outside callback, then the focus loss sends the same 10 to the ordinary one.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(290, 90));
    EXPECT_EQ(outside, std::vector<Opt>({QtyValue(10)}));
    EXPECT_EQ(done, std::vector<Opt>({QtyValue(10)}));
    EXPECT_FALSE(qty->field()->hasFocus());
}

TEST_F(InputQtyTest, LongPressRepeatsEveryEightyMilliseconds)
{
    make(integer(0, 0, 100, 1));
    QTest::mousePress(qty->plusButton(), Qt::LeftButton);
    clock.advance(QtyStepButton::kLongPressMs);
    EXPECT_EQ(changed.size(), 1u);  // one step as the long press starts
    clock.advance(1000);
    // 1000 ms hold twelve full periods of 80 ms, the twelfth ending at 960, on top of the first
    // step.
    EXPECT_EQ(changed.size(), 1u + 12u);
    QTest::mouseRelease(qty->plusButton(), Qt::LeftButton);
    clock.advance(1000);
    // Releasing the button ends the repeat and does not count as a further click, so the total
    // stays at 13.
    EXPECT_EQ(changed.size(), 13u);
    EXPECT_EQ(text(), QStringLiteral("13"));
}

TEST_F(InputQtyTest, RepeatAtTheLimitKeepsReportingTheLimit)
{
    make(integer(8, 0, 10, 1));
    qty->startTimer(true);
    clock.advance(80 * 4);
    // Starting the timer steps at once, from 8 to 9, and the four periods of 80 ms add four
    // reports. Reaching 10 does not stop the repeat, it goes on until endTimer().
    EXPECT_EQ(changed, std::vector<QtyValue>({9, 10, 10, 10, 10}));
    qty->endTimer();
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(InputQtyTest, OwnersControllerIsUsedAndKept)
{
    TextController controller(QStringLiteral("4"));
    auto s = integer(4, 0, 10, 1);
    s.formProps.controller = &controller;
    make(std::move(s));
    qty->plus();
    EXPECT_EQ(controller.text(), QStringLiteral("5"));
    // Text set by the owner shows in the field and is the base of the next step, so 8 becomes 9.
    controller.setText(QStringLiteral("8"));
    EXPECT_EQ(text(), QStringLiteral("8"));
    qty->plus();
    EXPECT_EQ(text(), QStringLiteral("9"));
    // The window belongs to the fixture and would outlive this local controller, so it is
    // destroyed first. The controller must survive that with its text intact.
    window.reset();
    EXPECT_EQ(controller.text(), QStringLiteral("9"));
}

} // namespace
