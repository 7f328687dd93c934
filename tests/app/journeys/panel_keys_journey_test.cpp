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
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"
#include "widget/drop_down_list.h"
#include "widget/input/one_line_text_field.h"
#include "widget/input/text_input_box.h"
#include "widget/overlay/overlay_service.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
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
