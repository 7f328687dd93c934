// Text elements through the real window: an arc text bound to a spreadsheet column, moved from
// row to row with the top bar's arrows and unbound in its panel, keeps its frame on its letters;
// a turned text edited in place keeps its lines, and the in-place editor follows the text's size.
#include "app/journeys/editor_journey.h"
#include "app/journeys/spreadsheet_journey.h"

#include "pages/edit/editor_board/edit_ribbon_localtion_widget.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/property_panel_host.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/widget/board_widget/circular_text/circular_text_layout.h"
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_text_widget.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"
#include "pages/excel/widget/excel_row_navigator.h"
#include "widget/arrow_list_button.h"
#include "widget/drop_down_list.h"
#include "widget/input/text_input_box.h"
#include "widget/qty/input_num_widget.h"
#include "widget/qty/input_qty.h"
#include "widget/qty/qty_step_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

template <class T>
T* visibleIn(QWidget* parent, const std::function<bool(T*)>& also = {})
{
    for (T* candidate : parent->findChildren<T*>())
        if (candidate->isVisible() && (!also || also(candidate)))
            return candidate;
    return nullptr;
}

class TextJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    }

    std::shared_ptr<EditTextRibbonWidget> boundText()
    {
        for (const auto& view : editor.board()->model()->allRibbonProvider->getLastState())
            if (auto text = std::dynamic_pointer_cast<EditTextRibbonWidget>(view); text && text->textViewModel()->hasBindExcel())
                return text;
        return nullptr;
    }
    EditRibbonLocationModel frame(const std::shared_ptr<EditTextRibbonWidget>& view)
    {
        return view->localtionViewModel()->getLastState();
    }
    // Where the middle letter of an arc text is drawn on the board.
    QPointF middleLetter(const std::shared_ptr<EditTextRibbonWidget>& view)
    {
        EditTextRibbonViewModel& holder = *view->textViewModel();
        const TextRibbonModel m = holder.lastState();
        const EditRibbonLocationModel f = frame(view);
        const CircularTextLayout layout({m.content, holder.getTextStyle(), m.angel, m.isUnderline, m.isStrikethrough},
                                        QSizeF(f.width, f.height));
        if (layout.glyphs().isEmpty())
            return {};
        return QPointF(f.x, f.y) + layout.glyphs().at(layout.glyphs().size() / 2).centre;
    }
    // The frame is the arc text's own box, within a board dot.
    void expectFrameOnItsArc(const std::shared_ptr<EditTextRibbonWidget>& view)
    {
        const EditRibbonLocationModel f = frame(view);
        const QRectF arc = view->localtionViewModel()->arcTextRect;
        ASSERT_FALSE(arc.isEmpty());
        EXPECT_NEAR(f.width, arc.width(), 1);
        EXPECT_NEAR(f.height, arc.height(), 1);
    }

    JourneyApp app;
    EditorJourney editor{app};
};

} // namespace

TEST_F(TextJourney, AnArcTextBoundToAColumnTakesEachRowsArcAndIsClickedOnItsLettersWhenUnbound)
{
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({}, 80, 50)));
    QFile file(SpreadsheetJourney::folder() + QStringLiteral("/stars.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("name\nAlpha Centauri Borealis Major\nBeta\n");
    file.close();
    SpreadsheetJourney::list(app, QStringLiteral("stars.csv"));
    SpreadsheetJourney::importAndBind(app, QStringLiteral("stars.csv"), false);
    ASSERT_FALSE(HasFatalFailure());
    const auto text = boundText();
    ASSERT_TRUE(text);
    const int tag = text->tag();
    ASSERT_EQ(text->textViewModel()->getContent(), QStringLiteral("Alpha Centauri Borealis Major"));

    // The panel's arrangement switch (the first switch of the style block) turns it to an arc.
    editor.click(editor.centre(tag));
    app.advance(300);
    ASSERT_EQ(editor.selected(), QList<int>{tag});
    QWidget* board = editor.board();
    auto* arrangement = visibleIn<SegmentSwitch>(board);
    ASSERT_TRUE(arrangement);
    editor.click(editor.onWindow(arrangement, arrangement->segmentRect(2).center()));
    app.advance(300);
    ASSERT_EQ(text->textViewModel()->lastState().textDir, 2);
    expectFrameOnItsArc(text);
    const EditRibbonLocationModel longRow = frame(text);
    app.shot(QStringLiteral("text-arc-1-long-row"));

    // The next row is much shorter: the frame follows its arc.
    auto* rows = visibleIn<ExcelRowNavigator>(&app.window());
    ASSERT_TRUE(rows);
    editor.click(rows->nextButton());
    app.advance(300);
    ASSERT_EQ(text->textViewModel()->getContent(), QStringLiteral("Beta"));
    expectFrameOnItsArc(text);
    EXPECT_LT(frame(text).width, longRow.width / 2);
    app.shot(QStringLiteral("text-arc-2-short-row"));

    // Manual input in the panel's source list unbinds it; it keeps the row's text.
    auto* source = visibleIn<ArrowListButton>(
        board, [](ArrowListButton* b) { return b->displayText().contains(QStringLiteral("Bind Excel Data")); });
    ASSERT_TRUE(source);
    editor.click(source);
    auto* entries = visibleIn<DropDownList>(&app.window());
    ASSERT_TRUE(entries);
    // The list may scroll by a pixel at small scales: the entry's visible part takes the click.
    QWidget* manual = entries->rowWidget(1);
    const QRect shownPart = manual->visibleRegion().boundingRect();
    ASSERT_FALSE(shownPart.isEmpty());
    editor.click(editor.onWindow(manual, shownPart.center()));
    app.advance(300);
    ASSERT_FALSE(text->textViewModel()->hasBindExcel());
    ASSERT_EQ(text->textViewModel()->getContent(), QStringLiteral("Beta"));
    expectFrameOnItsArc(text);

    // A click on the empty label lets it go; a click on its letters takes it again.
    const EditRibbonLocationModel f = frame(text);
    editor.click(editor.onWindow(QPointF(f.x + f.width + 40, f.y + f.height + 40)));
    app.advance(300);
    ASSERT_TRUE(editor.selected().isEmpty());
    const QPointF letter = middleLetter(text);
    ASSERT_FALSE(letter.isNull());
    editor.click(editor.onWindow(letter));
    app.advance(300);
    EXPECT_EQ(editor.selected(), QList<int>{tag});
    app.shot(QStringLiteral("text-arc-3-unbound"));
}

// A text turned on its side and edited in place keeps its own width, along the frame's height,
// and its lines; the frame's width takes their height.
TEST_F(TextJourney, ATurnedTextEditedInPlaceKeepsItsLines)
{
    const EditRibbonBaseModel element = ribbonTransformTool().makeBaseModel(
        QStringLiteral(R"({"x":10,"y":5,"width":30,"height":4,"rotation":0,"content":"A text turned on its side",)"
                       R"("fontSize":3,"textDir":0,"isLock":false})"),
        1);
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({element}, 50, 40)));
    const auto views = editor.board()->model()->allRibbonProvider->getLastState();
    ASSERT_EQ(views.size(), 1);
    const auto text = std::dynamic_pointer_cast<EditTextRibbonWidget>(views.front());
    ASSERT_TRUE(text);
    const int tag = text->tag();
    editor.click(editor.centre(tag));
    editor.pressCtrl(Qt::Key_T);
    editor.releaseCtrl(Qt::Key_T);
    app.advance(500);
    const EditRibbonLocationModel turned = frame(text);
    ASSERT_DOUBLE_EQ(turned.rotation, 90);
    const double along = turned.height;

    // A double click opens the editor; a key goes into it, a click on the empty label ends it.
    const QPoint at = editor.centre(tag);
    editor.doubleClick(at);
    ASSERT_TRUE(text->doubleTapRibbonViewModelProvider->state());
    QWidget* field = QApplication::focusWidget();
    ASSERT_TRUE(field);
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("!"));
    app.advance(300);
    ASSERT_EQ(text->textViewModel()->getContent(), QStringLiteral("A text turned on its side!"));
    editor.click(editor.onWindow(QPointF(turned.x + turned.width + 80, turned.y + 20)));
    app.advance(500);
    EXPECT_FALSE(text->doubleTapRibbonViewModelProvider->state());
    const EditRibbonLocationModel f = frame(text);
    EXPECT_DOUBLE_EQ(f.height, along);
    EXPECT_DOUBLE_EQ(f.width, text->textViewModel()->fitSize(along).height());
    app.shot(QStringLiteral("text-turned-edited-in-place"));
}

// The in-place editor follows the text's size: a step of the panel's font-size field while the
// text is edited in place grows the editor's letters with the element's.
TEST_F(TextJourney, TheInPlaceEditorFollowsAFontSizeStepOfThePanel)
{
    const EditRibbonBaseModel element = ribbonTransformTool().makeBaseModel(
        QStringLiteral(R"({"x":10,"y":5,"width":30,"height":4,"rotation":0,"content":"Sized","fontSize":3,)"
                       R"("textDir":0,"isLock":false})"),
        1);
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({element}, 50, 40)));
    const auto text = std::dynamic_pointer_cast<EditTextRibbonWidget>(editor.board()->model()->allRibbonProvider->getLastState().front());
    ASSERT_TRUE(text);
    const int tag = text->tag();
    const QPoint at = editor.centre(tag);
    editor.doubleClick(at);
    ASSERT_TRUE(text->doubleTapRibbonViewModelProvider->state());
    EditRibbonLocaltionWidget* frame = editor.board()->frameOf(text->ribbonUUID);
    ASSERT_TRUE(frame && frame->doubleInput());
    const auto shownSize = [&] { return frame->doubleInput()->box()->editor()->font().pixelSize(); };
    const auto expectedSize = [&] {
        return text->textViewModel()->lastState().fontSize * 0.7 * 203 / 25.4 * editor.zoom();
    };
    EXPECT_NEAR(shownSize(), expectedSize(), 1);

    auto* panel = qobject_cast<EditToolTextWidget*>(
        editor.board()->propertyPanel()->findChild<PropertyPanelHost*>()->panel());
    ASSERT_TRUE(panel);
    QWidget* up = panel->findChildren<InputNumFrame*>().at(0)->input()->plusButton();
    for (int i = 0; i < 5; ++i)
        editor.click(up);
    app.advance(300);
    ASSERT_GT(text->textViewModel()->lastState().fontSize, 3);
    ASSERT_TRUE(text->doubleTapRibbonViewModelProvider->state()) << "the panel's step ended the editing";
    ASSERT_TRUE(frame->doubleInput());
    EXPECT_NEAR(shownSize(), expectedSize(), 1);
}

// Set vertical in the panel, a text's frame takes the width of its columns; set horizontal,
// widened and set vertical again, it takes them anew.
TEST_F(TextJourney, AVerticalTextFitsItsColumnsEachTimeItIsSetVertical)
{
    const EditRibbonBaseModel element = ribbonTransformTool().makeBaseModel(
        QStringLiteral(R"({"x":10,"y":4,"width":30,"height":4,"rotation":0,"content":"Columns of letters",)"
                       R"("fontSize":3,"textDir":0,"isLock":false})"),
        1);
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({element}, 50, 40)));
    const auto text = std::dynamic_pointer_cast<EditTextRibbonWidget>(editor.board()->model()->allRibbonProvider->getLastState().front());
    ASSERT_TRUE(text);
    editor.click(editor.centre(text->tag()));
    auto* arrangement = visibleIn<SegmentSwitch>(editor.board());
    ASSERT_TRUE(arrangement);
    const auto setDirection = [&](int direction) {
        editor.click(editor.onWindow(arrangement, arrangement->segmentRect(direction).center()));
        app.advance(500);
        ASSERT_EQ(text->textViewModel()->lastState().textDir, direction);
    };
    const auto expectOnItsColumns = [&] {
        const EditRibbonLocationModel f = frame(text);
        const double columns = text->textViewModel()->verticalLayout(f.height).size().width();
        ASSERT_GT(columns, 0);
        EXPECT_NEAR(f.width, columns, 0.01);
    };
    setDirection(1);
    expectOnItsColumns();
    setDirection(0);
    EXPECT_DOUBLE_EQ(frame(text).height, text->textViewModel()->fitSize(frame(text).width).height());
    // Widened by its right handle, far past the columns' width, which the next vertical display
    // is to fit again.
    const double narrow = frame(text).width;
    const BoardPoint* right = editor.board()->frameOf(text->ribbonUUID)->handleLayer().handle(GesDragDotRules::DragDot::Right);
    ASSERT_TRUE(right && right->isVisible());
    editor.drag(editor.onWindow(right, right->rect().center()), QPoint(120, 0));
    ASSERT_GT(frame(text).width, narrow);
    setDirection(1);
    expectOnItsColumns();
}
