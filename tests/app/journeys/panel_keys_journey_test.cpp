// The add bar and the text, serial-number and date panels through the real window: an element
// selected with a click on the board, the panel's boxes clicked into, typed into, pasted into and
// cleared with the keys a user presses there, lists chosen from with the arrow keys, and the
// label saved.
#include "app/journeys/editor_journey.h"
#include "app/journeys/spreadsheet_journey.h"

#include "l10n/app_lang.h"
#include "l10n/lang_type.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/widget/ribbon/edit_serial_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_time_ribbont_widget.h"
#include "pages/edit/widget/ribbon_control_tool/date_time_picker_dialog.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_serial_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_text_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_time_widget.h"
#include "pages/edit/widget/ribbon_control_tool/panel_num_field.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "widget/drop_down_list.h"
#include "widget/input/one_line_text_field.h"
#include "widget/input/text_input_box.h"
#include "widget/overlay/overlay_service.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

EditRibbonBaseModel element(const char* json, RibbonType type)
{
    return ribbonTransformTool().makeBaseModel(QString::fromUtf8(json), int(type));
}

class PanelKeysJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
        ASSERT_TRUE(editor.open(EditorJourney::labelWith(
            {element(R"({"x":2,"y":2,"width":30,"height":5,"fontSize":3,"content":"Hello"})", RibbonType::text),
             element(R"({"x":2,"y":12,"width":30,"height":5,"fontSize":3,"startValue":"01","incrementValue":1})",
                     RibbonType::serial),
             element(R"({"x":2,"y":22,"width":40,"height":5,"fontSize":3,"dateFormat":1,"dateFormatType":1,"timeFormat":0,)"
                     R"("timeFormatType":0,"timestamp":1700000000,"realTime":false})",
                     RibbonType::time)},
            60, 40)));
    }

    template <class View>
    std::shared_ptr<View> view() const
    {
        for (const auto& v : editor.board()->model()->allRibbonProvider->getLastState())
            if (auto found = std::dynamic_pointer_cast<View>(v))
                return found;
        return nullptr;
    }
    // The panel the column shows once the element is clicked on the board.
    template <class Panel>
    Panel* select(int tag)
    {
        editor.click(editor.centre(tag));
        return SpreadsheetJourney::shown<Panel>(app.window());
    }
    // A key to whatever has the keyboard, as the user presses it.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(app.window().windowHandle(), k, modifiers);
        app.advance(50);
    }
    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, app.window().windowHandle(), Qt::Key_unknown, c, {});
        app.advance(50);
    }
    void paste(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        key(Qt::Key_V, Qt::ControlModifier);
    }
    // A key to the picker's control with the keyboard.
    void pickerKey(QWidget* picker, Qt::Key k)
    {
        QWidget* target = picker->focusWidget() ? picker->focusWidget() : picker;
        QTest::keyClick(target, k);
        app.advance(50);
    }
    QString focusName() const
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("nothing");
    }
    int steps() const { return int(editor.board()->model()->allRibbonProvider->recordProvider->state().nodes.size()); }
    std::optional<Json> savedElement(int index)
    {
        const std::optional<TemplateModel> label = editor.saved();
        if (!label)
            return std::nullopt;
        const std::vector<Json> elements = EditorJourney::elementsOf(*label);
        return index < int(elements.size()) ? std::optional<Json>(elements[size_t(index)]) : std::nullopt;
    }

    JourneyApp app;
    EditorJourney editor{app};
};

} // namespace

TEST_F(PanelKeysJourney, TheSerialRowsTakeClicksKeysAndPastesAndTheLabelSavesThem)
{
    const auto serial = view<EditSerialRibbonWidget>();
    ASSERT_TRUE(serial);
    auto* panel = select<EditToolSerialWidget>(serial->tag());
    ASSERT_TRUE(panel);
    const int before = steps();
    const EditRibbonLocationModel frame = serial->localtionViewModel()->getLastState();

    QLineEdit* start = panel->startField()->field();
    editor.click(start);
    ASSERT_TRUE(start->hasFocus()) << focusName().toStdString();
    // Cleared: "1" at once, and the keys never reach the board's elements.
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    EXPECT_EQ(start->text(), QStringLiteral("1"));
    EXPECT_EQ(serial->textViewModel()->getContent(), QStringLiteral("1"));
    EXPECT_EQ(editor.tags().size(), 3);
    // A paste keeps its digits, zeros first.
    key(Qt::Key_A, Qt::ControlModifier);
    paste(QStringLiteral("0a07"));
    EXPECT_EQ(start->text(), QStringLiteral("007"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.tags().size(), 3);

    // From one row straight to the next: the click puts the keys there.
    const struct {
        const char* row;
        QLineEdit* field;
    } rows[] = {{"prefix", panel->prefixField()->field()}, {"suffix", panel->suffixField()->field()},
                {"increment", panel->incrementField()->field()}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        editor.click(row.field);
        EXPECT_TRUE(row.field->hasFocus()) << focusName().toStdString();
    }
    editor.click(panel->prefixField()->field());
    type(QStringLiteral("No."));
    EXPECT_EQ(serial->textViewModel()->getContent(), QStringLiteral("No.007"));
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    EXPECT_EQ(serial->textViewModel()->getContent(), QStringLiteral("007"));
    paste(QStringLiteral("A-"));
    editor.click(panel->suffixField()->field());
    type(QStringLiteral("/x"));
    EXPECT_EQ(serial->textViewModel()->getContent(), QStringLiteral("A-007/x"));
    EXPECT_EQ(editor.tags().size(), 3);

    editor.click(panel->incrementField()->field());
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("20000"));
    key(Qt::Key_Return);
    EXPECT_EQ(serial->textViewModel()->lastState().incrementValue, 10000);
    EXPECT_EQ(serial->localtionViewModel()->getLastState().width, frame.width);
    app.advance(300);
    // These rows record no step of their own.
    EXPECT_EQ(steps(), before);

    const std::optional<Json> saved = savedElement(1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value("startValue", ""), "007");
    EXPECT_EQ(saved->value("prefix", ""), "A-");
    EXPECT_EQ(saved->value("suffix", ""), "/x");
    EXPECT_EQ(saved->value("incrementValue", 0), 10000);
}

TEST_F(PanelKeysJourney, LeavingTheSerialRowsForTheBoardGivesItsKeysBack)
{
    const auto serial = view<EditSerialRibbonWidget>();
    auto* panel = select<EditToolSerialWidget>(serial->tag());
    ASSERT_TRUE(panel);
    editor.click(panel->startField()->field());
    editor.click(panel->prefixField()->field());
    editor.click(panel->incrementField()->field());
    ASSERT_TRUE(panel->incrementField()->field()->hasFocus());
    // Back on the board, Ctrl+Delete deletes the element clicked.
    const int tag = view<EditTextRibbonWidget>()->tag();
    editor.click(editor.centre(tag));
    editor.pressCtrl(Qt::Key_Delete);
    editor.releaseCtrl(Qt::Key_Delete);
    app.advance(300);
    EXPECT_FALSE(editor.tags().contains(tag));
}

// The content box keeps its keys: Ctrl+A and Delete clear the text, not the label; a paste goes
// into the text; Ctrl+Z takes back the box's typing, not a board step. Leaving the box leaves one
// step, which the board's Ctrl+Z then takes back. While the text is edited on the board, the box
// is gone.
TEST_F(PanelKeysJourney, TheContentBoxTakesItsKeysAndLeavesOneStep)
{
    const auto text = view<EditTextRibbonWidget>();
    auto* panel = select<EditToolTextWidget>(text->tag());
    ASSERT_TRUE(panel && panel->contentBox());
    QPlainTextEdit* box = panel->contentBox()->editor();
    editor.click(box);
    ASSERT_TRUE(box->hasFocus()) << focusName().toStdString();
    const int before = steps();
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    EXPECT_EQ(text->textViewModel()->getContent(), QString());
    EXPECT_EQ(editor.tags().size(), 3);
    type(QStringLiteral("Hi"));
    paste(QStringLiteral(" there"));
    EXPECT_EQ(text->textViewModel()->getContent(), QStringLiteral("Hi there"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->textViewModel()->getContent(), box->toPlainText());
    EXPECT_NE(box->toPlainText(), QStringLiteral("Hi there"));
    type(QStringLiteral("Typed"));
    app.advance(300);
    EXPECT_EQ(steps(), before); // nothing per keystroke
    EXPECT_EQ(editor.tags().size(), 3);

    // A click on the empty label ends the typing.
    const QRectF serial = editor.box(view<EditSerialRibbonWidget>()->tag());
    editor.click(editor.onWindow(QPointF(serial.right() + 40, serial.bottom() + 60)));
    app.advance(300);
    EXPECT_EQ(steps(), before + 1);
    const QString typed = text->textViewModel()->getContent();
    EXPECT_TRUE(typed.endsWith(QStringLiteral("Typed"))) << typed.toStdString();

    const std::optional<Json> saved = savedElement(0);
    ASSERT_TRUE(saved);
    EXPECT_EQ(QString::fromStdString(saved->value("content", "")), typed);

    // Edited in place on the board, the panel shows no box; ended, the box is back with the text.
    const QPoint at = editor.centre(text->tag());
    editor.click(at);
    editor.doubleClick(at);
    ASSERT_TRUE(text->doubleTapRibbonViewModelProvider->state());
    panel = SpreadsheetJourney::shown<EditToolTextWidget>(app.window());
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->contentBox());
    key(Qt::Key_End, Qt::ControlModifier);
    type(QStringLiteral("!"));
    editor.click(editor.onWindow(QPointF(serial.right() + 40, serial.bottom() + 60)));
    app.advance(300);
    editor.click(editor.centre(text->tag()));
    panel = SpreadsheetJourney::shown<EditToolTextWidget>(app.window());
    ASSERT_TRUE(panel && panel->contentBox());
    EXPECT_EQ(panel->contentBox()->editor()->toPlainText(), text->textViewModel()->getContent());
    EXPECT_EQ(text->textViewModel()->getContent(), typed + QLatin1Char('!'));

    // The board's undo takes the in-place edit back, then the typing in the box.
    editor.click(editor.onWindow(QPointF(serial.right() + 40, serial.bottom() + 60)));
    editor.pressCtrl(Qt::Key_Z);
    editor.releaseCtrl(Qt::Key_Z);
    app.advance(300);
    editor.pressCtrl(Qt::Key_Z);
    editor.releaseCtrl(Qt::Key_Z);
    app.advance(300);
    EXPECT_EQ(text->textViewModel()->getContent(), QStringLiteral("Hello"));
}

// The date panel's lists answer the arrow keys and Enter; both patterns none is refused with the
// fixed toast; a custom moment is picked with the keys; the label saves the choices.
TEST_F(PanelKeysJourney, TheDatePanelsListsAndPickerTakeTheirKeysAndTheLabelSavesThem)
{
    const auto time = view<EditTimeRibbontWidget>();
    auto* panel = select<EditToolTimeWidget>(time->tag());
    ASSERT_TRUE(panel);
    auto open = [&](ArrowListButton* button) {
        editor.click(button);
        return SpreadsheetJourney::shown<DropDownList>(app.window());
    };
    auto rows = [](DropDownList* list) {
        int n = 0;
        while (list->rowWidget(n))
            ++n;
        return n;
    };

    // The date list: thirteen entries, the last one none, which the time's none refuses.
    DropDownList* dates = open(panel->datePatternButton());
    ASSERT_TRUE(dates);
    EXPECT_EQ(rows(dates), 13);
    const int before = steps();
    key(Qt::Key_Up); // from nothing highlighted up to the last entry
    key(Qt::Key_Return);
    app.advance(300);
    EXPECT_EQ(time->textViewModel()->lastState().dateFormat, 1);
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(app.shownTexts(EditToolTimeWidget::kBothNoneToast).size(), 1);
    while (overlayService() && overlayService()->toastCount() > 0)
        overlayService()->dismiss();

    // The time list: five entries; the second is HH:mm.
    DropDownList* times = open(panel->timePatternButton());
    ASSERT_TRUE(times);
    EXPECT_EQ(rows(times), 5);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    app.advance(300);
    EXPECT_EQ(time->textViewModel()->lastState().timeFormat, 2);
    EXPECT_EQ(steps(), before + 1);
    // Now the date may be none: the element shows the time alone.
    dates = open(panel->datePatternButton());
    ASSERT_TRUE(dates);
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    app.advance(300);
    EXPECT_EQ(time->textViewModel()->lastState().dateFormat, 0);
    EXPECT_EQ(time->textViewModel()->getFormatDateString(),
              QLatin1Char(' ') + QDateTime::fromSecsSinceEpoch(1700000000).toString(QStringLiteral("HH:mm")));

    // Set Custom Time: Enter takes the day offered, the arrow sets the time, Enter ends the pick.
    ASSERT_TRUE(panel->customTimeButton());
    editor.click(panel->customTimeButton());
    app.advance(300);
    auto* picker = SpreadsheetJourney::shown<DateTimePickerDialog>(app.window());
    if (!picker)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<DateTimePickerDialog*>(w); d && d->isVisible())
                picker = d;
    ASSERT_TRUE(picker);
    const QDate today = QDateTime::fromMSecsSinceEpoch(app.clock().nowMs()).date();
    pickerKey(picker, Qt::Key_Return);
    app.advance(50);
    ASSERT_TRUE(picker->choosingTime());
    ASSERT_TRUE(picker->timeEdit()->hasFocus());
    // Up on the hour steps it on by one.
    const QTime offered = picker->timeEdit()->time();
    QTest::keyClick(picker->timeEdit(), Qt::Key_Up);
    const QTime shown = picker->timeEdit()->time();
    ASSERT_NE(shown, offered);
    QTest::keyClick(picker->timeEdit(), Qt::Key_Return);
    app.advance(300);
    const qint64 picked = QDateTime(today, QTime(shown.hour(), shown.minute()), Qt::LocalTime).toSecsSinceEpoch();
    EXPECT_EQ(time->textViewModel()->lastState().timestamp, picked);

    // Escape cancels a second pick.
    editor.click(panel->customTimeButton());
    app.advance(300);
    picker = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<DateTimePickerDialog*>(w); d && d->isVisible())
            picker = d;
    if (!picker)
        picker = SpreadsheetJourney::shown<DateTimePickerDialog>(app.window());
    ASSERT_TRUE(picker);
    pickerKey(picker, Qt::Key_Escape);
    app.advance(300);
    EXPECT_EQ(time->textViewModel()->lastState().timestamp, picked);

    const std::optional<Json> saved = savedElement(2);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value("dateFormat", -1), 0);
    EXPECT_EQ(saved->value("timeFormat", -1), 2);
    EXPECT_EQ(saved->value("timestamp", qint64(0)), picked);
    EXPECT_EQ(saved->value("realTime", true), false);
}

// Text pressed twice: two texts at 5, 5, the second above with the next tag, each its own step,
// the last selected; the board's Ctrl+Z takes the second away. After a change of language the
// next text says its hint in that language.
TEST_F(PanelKeysJourney, TheAddBarsTextButtonAddsOneStepPerPressInTheLanguageOfThePress)
{
    auto* bar = editor.board()->findChild<NewRibbonToolWidget*>();
    ASSERT_TRUE(bar);
    const int before = steps();
    const QList<int> first = editor.tags();
    const int maxTag = *std::max_element(first.begin(), first.end());
    editor.click(bar->button(NewRibbonToolWidget::text));
    editor.click(bar->button(NewRibbonToolWidget::text));
    app.advance(300);
    const QList<int> tags = editor.tags();
    ASSERT_EQ(tags.size(), 5);
    EXPECT_EQ(tags.at(3), maxTag + 1);
    EXPECT_EQ(tags.at(4), maxTag + 2);
    EXPECT_EQ(editor.box(tags.at(3)), editor.box(tags.at(4)));
    EXPECT_EQ(editor.selected(), QList<int>{maxTag + 2});
    EXPECT_EQ(steps(), before + 2);
    editor.pressCtrl(Qt::Key_Z);
    editor.releaseCtrl(Qt::Key_Z);
    app.advance(300);
    EXPECT_EQ(editor.tags().size(), 4);

    appLangProvider().read()->changeLang(LangType::de);
    app.advance(300);
    editor.click(bar->button(NewRibbonToolWidget::text));
    app.advance(300);
    const auto added = std::dynamic_pointer_cast<EditTextRibbonWidget>(
        editor.board()->model()->allRibbonProvider->getTapRibbon(editor.tags().last()));
    ASSERT_TRUE(added);
    const QString german = added->textViewModel()->getContent();
    EXPECT_NE(german, QStringLiteral("Double-click the text box to edit"));
    EXPECT_FALSE(german.isEmpty());

    const std::optional<TemplateModel> saved = editor.saved();
    ASSERT_TRUE(saved);
    const std::vector<Json> elements = EditorJourney::elementsOf(*saved);
    ASSERT_EQ(elements.size(), 5u);
    EXPECT_EQ(elements[3].value("content", ""), "Double-click the text box to edit");
    EXPECT_EQ(QString::fromStdString(elements[4].value("content", "")), german);
    EXPECT_DOUBLE_EQ(elements[4].value("x", 0.0), 5);
    EXPECT_DOUBLE_EQ(elements[4].value("y", 0.0), 5);
}
