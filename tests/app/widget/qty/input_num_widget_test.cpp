/*
 * Checks the framed quantity input from the outside: keystrokes and step calls go in, and the text
 * in the field and the values handed to the callbacks are compared with what is expected. The
 * formatter that accepts or refuses an edit is tested on its own first, with no widget. The widget
 * tests share a fixture whose make() builds a frame and routes two of its callbacks into vectors,
 * and whose type() empties the field and sends keys. The frame has to be made before anything is
 * typed or read.
 */
#include "widget/qty/input_num_widget.h"

#include "support/fake_clock.h"
#include "widget/qty/decimal_text_input_formatter.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QtyValue& v, std::ostream* os)
{
    *os << qty::numberText(v).toStdString() << (v.isInt() ? " (int)" : " (real)");
}

namespace {

TEST(DecimalTextInputFormatterTest, AcceptsOrKeepsThePreviousText)
{
    const struct {
        bool allowNegative;
        const char* text;
        bool accepted;
    } cases[] = {
        {false, "", true},   {false, "12.", true}, {false, ".5", true},   {false, "3.25", true},
        {false, "-", false}, {false, "-1", false}, {false, "1.2.", false}, {false, "1a", false},
        {true, "-", true},   {true, "-2.5", true}, {true, "-.", true},    {true, "--1", false},
        {true, "1-", false},
    };
    const TextEditingValue old{QStringLiteral("1"), 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DecimalTextInputFormatter f(c.allowNegative);
        const TextEditingValue typed{QString::fromLatin1(c.text), int(strlen(c.text))};
        // A refused edit gives back the whole old value, text and cursor, with no attempt to keep
        // the good part of what was typed.
        EXPECT_EQ(f.formatEditUpdate(old, typed), c.accepted ? typed : old);
    }
}

class InputNumWidgetTest : public ::testing::Test {
protected:
    // Replaces the frame of an earlier call, so loops can build one per case. The two vectors are
    // not cleared here and go on collecting.
    InputNumFrame* make(QtyValue value, QtyValue max, QtyValue min, QtyValue step, InputNumArgs args = {})
    {
        frame.reset(inputNumWiget(
            value, max, min, [this](std::optional<QtyValue> v) { done.push_back(v); },
            [this](QtyValue v) { changed.push_back(v); }, [](std::optional<QtyValue>) {}, 120, step, args));
        frame->show();
        return frame.get();
    }
    // Keys arrive one by one, so a refused character does not stop the following ones: in "1.2.3"
    // the second point is dropped and the 3 still lands, giving "1.23".
    void type(const char* keys)
    {
        QLineEdit* f = frame->input()->field();
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, QString::fromLatin1(keys));
    }
    QString text() const { return frame->input()->field()->text(); }

    // Members are destroyed in reverse order, so the frame goes first, while the clock and the
    // vectors its callbacks write to still exist.
    FakeClock clock;
    std::vector<QtyValue> changed;
    std::vector<std::optional<QtyValue>> done;
    std::unique_ptr<InputNumFrame> frame;
};

TEST_F(InputNumWidgetTest, KeystrokeFiltersFollowTheModeAndRange)
{
    const struct {
        bool decimal;
        QtyValue min;
        const char* keys;
        const char* shown;
    } cases[] = {
        {true, 0, "-1", "1"},       // no sign when the range starts at 0
        {true, 0, "1.2.3", "1.23"}, // a second point is refused
        {true, 0, "4a", "4"},
        {true, -5, "-", "-"},
        {true, -5, "-2.5", "-2.5"},
        {true, -5, "-.5", "15"},    // "-." is no number: back to the value, then 5
        {true, -5, "--2", "-2"},
        {false, -5, "-3", "3"},     // whole numbers never take a sign
        {false, 1, "2.5", "25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        InputNumArgs args;
        args.canDecimal = c.decimal;
        make(1, 100, c.min, 1, args);
        type(c.keys);
        EXPECT_EQ(text(), QString::fromLatin1(c.shown));
    }
}

TEST_F(InputNumWidgetTest, DecimalModeRoundsCommittedValuesWhenAsked)
{
    InputNumArgs args;
    args.canDecimal = true;
    args.textFileCheckDecimalPlaces = true;
    make(1.0, 5, 0.3, 0.1, args);
    type("2.36");
    QTest::keyClick(frame->input()->field(), Qt::Key_Return);
    EXPECT_EQ(text(), QStringLiteral("2.4"));
    // Enter can lead to more than one report, so just the first is checked: 2.36 rounded to one
    // decimal.
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.front(), std::optional<QtyValue>(2.4));
}

TEST_F(InputNumWidgetTest, StepButtonsReportThroughTheirCallbacks)
{
    std::vector<QtyValue> ups, downs;
    InputNumArgs args;
    args.onQtyUpChanged = [&](QtyValue v) { ups.push_back(v); };
    args.onQtyDownChanged = [&](QtyValue v) { downs.push_back(v); };
    args.btnHeight = 99;  // changes nothing
    args.btnWidth = 99;
    make(1, 10000, 1, 1, args);
    frame->input()->plus();
    frame->input()->plus();
    frame->input()->minus();
    // From 1 the steps lead to 2, 3 and back to 2. A step is reported to the callback of its
    // direction and to the general one, which sees the three in order.
    EXPECT_EQ(ups, std::vector<QtyValue>({2, 3}));
    EXPECT_EQ(downs, std::vector<QtyValue>{2});
    EXPECT_EQ(changed, std::vector<QtyValue>({2, 3, 2}));
    EXPECT_EQ(frame->width(), 120);
}

} // namespace
