// Paste into the text boxes of an open label on a real X display, where the clipboard may have no
// owner at all (nothing copied since the login): Ctrl+V pastes nothing then, pastes the copied
// text once there is some, and never also pastes an element onto the board.
#include "app/journeys/editor_journey.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_text_widget.h"
#include "widget/input/text_input_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TemplateModel textLabel()
{
    TemplateModel d = makeTemplateModel(QStringLiteral("paste"));
    d.width = 50;
    d.height = 30;
    d.rotation = 0;
    d.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson({ribbonTransformTool().makeBaseModel(
        QStringLiteral(R"({"x":2,"y":2,"width":30,"height":8,"fontSize":3,"content":"Hello"})"), int(RibbonType::text))});
    return d;
}

class ClipboardJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "this test needs an X display";
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
        ASSERT_TRUE(editor.open(textLabel()));
    }

    // Ctrl+V as the user presses it, to whatever has the keyboard.
    void paste()
    {
        QTest::keyClick(app.window().windowHandle(), Qt::Key_V, Qt::ControlModifier);
        app.advance(300);
    }
    int elementCount() const { return int(editor.board()->model()->allRibbonProvider->getLastState().size()); }

    JourneyApp app;
    EditorJourney editor{app};
};

} // namespace

TEST_F(ClipboardJourney, CtrlVInTheContentBoxPastesOnlyTextAndNothingFromAnEmptyClipboard)
{
    const int tag = editor.board()->model()->allRibbonProvider->getLastState().front()->tag();
    editor.click(editor.centre(tag));
    auto* panel = editor.board()->findChild<EditToolTextWidget*>();
    ASSERT_TRUE(panel);
    QPlainTextEdit* box = panel->contentBox()->editor();
    ASSERT_TRUE(box->isVisible());
    editor.click(box);
    ASSERT_TRUE(box->hasFocus());
    box->moveCursor(QTextCursor::End);

    // Copy an element first, so that a paste the board also took would add one.
    QTest::keyClick(app.window().windowHandle(), Qt::Key_Escape);
    editor.click(editor.centre(tag));
    QTest::keyClick(app.window().windowHandle(), Qt::Key_C, Qt::ControlModifier);
    editor.click(box);
    box->moveCursor(QTextCursor::End);

    const struct {
        const char* clipboard;
        std::function<void()> fill;
        QString expected;
    } cases[] = {
        // No program owns the clipboard: what a fresh login has.
        {"without an owner", [] { QGuiApplication::clipboard()->clear(); }, QStringLiteral("Hello")},
        {"with text", [] { QGuiApplication::clipboard()->setText(QStringLiteral(" World")); }, QStringLiteral("Hello World")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        c.fill();
        app.settle();
        paste();
        EXPECT_EQ(box->toPlainText(), c.expected);
        EXPECT_EQ(elementCount(), 1);
    }
}
