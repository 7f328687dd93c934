// Elements refit on the real board after their content changed: put back by Ctrl+Z, typed in
// place, or edited as a panel edits them; each takes the frame its content needs, as the user
// sees it on the canvas.
#include "keyboard/keyboard_focus.h"
#include "l10n/localize.h"
#include "pages/edit/editor_board/edit_ribbon_localtion_widget.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board/editor_board_commands.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/provider/ribbon/table/edit_table_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_qr_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "support/fake_clock.h"
#include "widget/input/text_input_box.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each value is both the element's position in the list that label() builds and the tag the tests
// look it up by, so the two must keep the same order.
enum : int { kCode = 0, kTable = 1, kArc = 2, kVertical = 3 };

// An 80 × 60 mm label with one element for each case. The stored sizes need not suit the content:
// the table says 99 × 99 but opens at the size of its cells.
TemplateModel label()
{
    TemplateModel d = makeTemplateModel(QStringLiteral("restore"));
    d.width = 80;
    d.height = 60;
    d.rotation = 0;
    auto& t = ribbonTransformTool();
    d.ribbonData = t.getRibbonBaseModelToJson({
        t.makeBaseModel(QStringLiteral(R"({"x":2,"y":2,"width":30,"height":6,"content":"%1","encodingType":2})")
                            .arg(QString(16, QLatin1Char('a'))),
                        int(RibbonType::qrcode)),
        t.makeBaseModel(
            QStringLiteral(
                R"({"x":2,"y":20,"width":99,"height":99,"rotation":0,"boardW":0.5,"dataArray":[[{"contentW":10,"contentH":4},{"contentW":10,"contentH":4}]]})"),
            int(RibbonType::table)),
        t.makeBaseModel(QStringLiteral(R"({"x":45,"y":25,"width":25,"height":25,"content":"ARC","fontSize":3,"textDir":2,"angel":180})"),
                        int(RibbonType::text)),
        t.makeBaseModel(QStringLiteral(R"({"x":70,"y":5,"width":4,"height":20,"content":"ABC","fontSize":3,"textDir":1})"),
                        int(RibbonType::text)),
    });
    return d;
}

// The label opened in the application's workspace, so that the keys reach its board.
class EditorBoardRestoreTest : public ::testing::Test {
protected:
    // The tabs come from a shared provider and outlive each test, so whatever is set or opened
    // here has to be undone in the destructor. The home callbacks are replaced before the label is
    // added, and the clock is advanced before the opened model is taken and again after the zoom,
    // so that delayed work is done before a test starts.
    EditorBoardRestoreTest() : tabs(*editAllEditorBoardViewModelProvider().read())
    {
        Localize::load(LocaleId("en"));
        RibbonViewModels::registerAll();
        keyboardOnControlProvider().read()->set(false);
        tabs.homeSize = [] { return QSizeF(1600, 1000); };
        tabs.showHome = [](bool) {};
        homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
        tabs.addEditorModel(label());
        clock.advance(1000);
        model = tabs.boards().back();
        board = std::make_unique<EditorBoard>(model);
        board->toast = [](const QString&) {};
        board->resize(1600, 1000);
        board->show();
        QCoreApplication::processEvents();
        EditorBoardEX::zoomTemplate(board->holders(), 2);
        clock.advance(1000);
        QCoreApplication::processEvents();
    }
    // The board goes first, while its model is still open. Closing the last tab until none is left
    // keeps this label out of the next test, and the final advance lets work scheduled by the
    // closing run while the fixture still exists.
    ~EditorBoardRestoreTest() override
    {
        board.reset();
        while (!tabs.boards().isEmpty())
            tabs.closeEditoBoard(tabs.boards().back()->templateModel().localUUID);
        tabs.homeSize = {};
        tabs.showHome = {};
        clock.advance(1000);
    }

    EditAllRibbon& list() { return *model->allRibbonProvider; }
    std::shared_ptr<EditRibbonBaseWidget> view(int tag) { return list().getTapRibbon(tag); }
    // Needs the element to be in view, as one outside it has no frame. Ask again after each step
    // rather than keep the pointer, since frames come and go with the pointer.
    EditRibbonLocaltionWidget* frame(int tag) { return board->frameOf(view(tag)->ribbonUUID); }
    EditRibbonLocationModel location(int tag) { return view(tag)->localtionViewModel()->getLastState(); }
    bool editing(int tag) { return view(tag)->doubleTapRibbonViewModelProvider->state(); }
    // Sends Ctrl+Z to the board's key listener, as a user would, then advances the clock so that
    // the restored elements are refitted before a test reads them.
    void undo()
    {
        QTest::keyClick(board->commands().listener(), Qt::Key_Z, Qt::ControlModifier);
        clock.advance(100);
    }
    void click(int tag)
    {
        EditRibbonLocaltionWidget* f = frame(tag);
        QTest::mouseClick(f, Qt::LeftButton, {}, f->rect().center());
    }
    // The clicks are 50 ms apart on the fake clock, close enough to count as one double click; the
    // 300 ms after them let the tap handling finish.
    void doubleClick(int tag)
    {
        click(tag);
        clock.advance(50);
        click(tag);
        clock.advance(300);
    }

    // Declared first, so it exists before the model and board are made and is destroyed after
    // them.
    FakeClock clock;
    EditAllEditorBoardViewModel& tabs;
    std::shared_ptr<EditorBoardModel> model;
    std::unique_ptr<EditorBoard> board;
};

TEST_F(EditorBoardRestoreTest, APdf417PutBackByUndoTakesTheWidthOfItsRestoredContent)
{
    const double height = location(kCode).height;
    // The stored height of 6 mm at 8 board units per millimetre.
    ASSERT_DOUBLE_EQ(height, 48);
    // 16 characters: one row, 38 × 8 mm.
    auto code = std::dynamic_pointer_cast<EditQrRibbonWidget>(view(kCode));
    ASSERT_TRUE(code);
    code->remake417();
    // The height stays and the width follows the proportions of the code: 48 × 38 / 8 = 228.
    EXPECT_DOUBLE_EQ(location(kCode).width, height * 38 / 8);
    // Records the fitted state, which is the one the later undo returns to.
    list().record();
    clock.advance(200);

    // As the code panel edits it: three rows' worth of content.
    auto* holder = code->qrViewModel();
    holder->updateContent(QString(40, QLatin1Char('b')));
    code->remake417();
    // Three rows make the code 12 mm high for the same 38 mm, so at a height of 48 the width
    // shrinks to 152.
    EXPECT_DOUBLE_EQ(location(kCode).width, height * 38 / 12);
    list().record();
    clock.advance(200);

    undo();
    EXPECT_EQ(code->qrViewModel()->getContent(), QString(16, QLatin1Char('a')));
    EXPECT_DOUBLE_EQ(location(kCode).height, height);
    // Restoring the content alone would leave the frame at 152; it has to be fitted again to 228.
    EXPECT_DOUBLE_EQ(location(kCode).width, height * 38 / 8);
    ASSERT_TRUE(code->qrViewModel()->pdf417Image().has_value());
    // The picture is made again too, at the frame's size of 228 × 48, so the old one is not
    // stretched into the new frame.
    EXPECT_EQ(code->qrViewModel()->pdf417Image()->size(), QSize(int(height * 38 / 8), int(height)));
}

TEST_F(EditorBoardRestoreTest, ATablePutBackByUndoTakesTheSizeOfItsRestoredCells)
{
    // Two 10.5 and 11 mm columns, one 5 mm row, whatever size the stored frame said.
    const EditRibbonLocationModel opened = location(kTable);
    // The 0.5 mm lines count: two 10 mm cells and three lines make 21.5 mm, or 172 units; a 4 mm
    // cell and two lines make 5 mm, or 40 units.
    EXPECT_DOUBLE_EQ(opened.width, 8 * (10.5 + 11));
    EXPECT_DOUBLE_EQ(opened.height, 8 * 5);
    list().record();
    clock.advance(200);

    // Made wider and taller by its frame, as its handles do.
    view(kTable)->localtionViewModel()->updateSize(QSizeF(opened.width * 2, opened.height * 3));
    clock.advance(100);
    const EditRibbonLocationModel grown = location(kTable);
    // Without a real change of size the undo below would prove nothing.
    ASSERT_GT(grown.width, opened.width);
    list().record();
    clock.advance(200);

    undo();
    EXPECT_NEAR(location(kTable).width, opened.width, 1e-6);
    EXPECT_NEAR(location(kTable).height, opened.height, 1e-6);
    EXPECT_NEAR(location(kTable).x, opened.x, 1e-6);
}

TEST_F(EditorBoardRestoreTest, AnArcTextEditedInPlaceTakesItsNewArcBounds200msAfterTheEdit)
{
    doubleClick(kArc);
    ASSERT_TRUE(editing(kArc));
    DoubleInputWidget* editor = frame(kArc)->doubleInput();
    ASSERT_TRUE(editor);
    QPlainTextEdit* field = editor->box()->editor();
    const QSizeF before = QSizeF(location(kArc).width, location(kArc).height);
    // The text is appended, so the content becomes longer and its arc bounds must differ.
    field->moveCursor(QTextCursor::End);
    QTest::keyClicks(field, QStringLiteral(" ON A MUCH LONGER ARC"));
    QCoreApplication::processEvents();
    // One millisecond short of the delay the frame must still have its old size; the next one
    // completes the 200 ms and refits it.
    clock.advance(199);
    EXPECT_EQ(QSizeF(location(kArc).width, location(kArc).height), before);
    clock.advance(1);
    // The measured bounds of the arc are kept beside the location, and the frame must take exactly
    // their size.
    const QRectF bounds = view(kArc)->localtionViewModel()->arcTextRect;
    ASSERT_FALSE(bounds.isEmpty());
    EXPECT_EQ(QSizeF(location(kArc).width, location(kArc).height), bounds.size());
    EXPECT_NE(bounds.size(), before);
}

TEST_F(EditorBoardRestoreTest, AVerticalTextGivenMoreColumnsByThePanelWidensItsFrameToThem)
{
    auto text = std::dynamic_pointer_cast<EditTextRibbonWidget>(view(kVertical));
    ASSERT_TRUE(text);
    const EditRibbonLocationModel before = location(kVertical);
    // As the text panel edits it: a content several columns long at the frame's height.
    text->textViewModel()->updateContent(QString(40, QLatin1Char('W')));
    text->updateSizeAfterChangeContent();
    // The board draws the new text before the measuring step runs.
    QCoreApplication::processEvents();
    // Runs the work that is due at once without moving the time on; the 100 ms below cover what
    // that work schedules in turn.
    clock.advance(0);
    QCoreApplication::processEvents();
    clock.advance(100);
    const EditRibbonLocationModel after = location(kVertical);
    // The extra columns only widen the frame: its height and its left edge stay where they were.
    EXPECT_GT(after.width, 2 * before.width);
    EXPECT_DOUBLE_EQ(after.height, before.height);
    EXPECT_DOUBLE_EQ(after.x, before.x);
}

} // namespace
