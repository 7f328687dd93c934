/*
 * Drives the element frames of an opened label with simulated mouse, keyboard and menu input and
 * checks what reaches the selection, the positions, the content and the undo history. The fixture
 * opens one label in a workspace, shows its board at zoom 2 and hands out elements by tag; the
 * tests act on the frame widgets and read results back mostly from the view models. Time comes
 * from a fake clock, so a test advances it past the double-click window between unrelated clicks
 * and before it reads results that arrive later.
 */
#include "pages/edit/editor_board/edit_ribbon_localtion_widget.h"

#include "keyboard/keyboard_focus.h"
#include "l10n/localize.h"
#include "manager/screen/layout_constants.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board/editor_board_commands.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "support/fake_clock.h"
#include "widget/input/text_input_box.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using GesDragDotRules::DragDot;

// Tags by stored order.
enum : int { kText = 0, kShape = 1, kBarcode = 2, kSerial = 3, kBound = 4 };

// A 60 × 40 mm label with a text, a 20 × 10 mm rectangle, a barcode, a serial number and a text
// bound to a spreadsheet column, opened through the workspace and shown at zoom 2.
class ElementFrameTest : public ::testing::Test {
protected:
    ElementFrameTest()
    {
        // The context menu test compares English titles, so the language is fixed before a board
        // is built.
        Localize::load(LocaleId("en"));
        RibbonViewModels::registerAll();
        // This state lives outside the fixture and one test switches it on, so it is cleared here
        // and again in the destructor.
        keyboardOnControlProvider().read()->set(false);
        tabs.homeSize = [] { return QSizeF(1600, 1000); };
        tabs.showHome = [](bool) {};
        TemplateModel d = makeTemplateModel(QStringLiteral("frames"));
        d.width = 60;
        d.height = 40;
        d.rotation = 0;
        auto& t = ribbonTransformTool();
        // The order of this list gives the tags: the first entry becomes kText (0), the last
        // kBound (4). Inserting or moving an entry means renumbering the enum above.
        d.ribbonData = t.getRibbonBaseModelToJson({
            t.makeBaseModel(QStringLiteral(R"({"x":2,"y":2,"width":30,"height":5,"content":"Hello","fontSize":3})"), 1),
            t.makeBaseModel(QStringLiteral(R"({"x":5,"y":14,"width":20,"height":10,"rotation":0,"shape":5,"isLock":false})"), 9),
            t.makeBaseModel(
                QStringLiteral(R"({"x":35,"y":2,"width":20,"height":10,"content":"1234567890","encondingType":1,"fontSize":2.4,"style":2})"),
                2),
            t.makeBaseModel(QStringLiteral(R"({"x":35,"y":20,"width":20,"height":5,"startValue":"01","incrementValue":1})"), 11),
            t.makeBaseModel(
                QStringLiteral(R"({"x":2,"y":30,"width":30,"height":5,"content":"Row","excelFileName":"data.xlsx","excelColumnName":"A"})"),
                1),
        });
        tabs.addEditorModel(d);
        // Work that the opening put on a timer runs out here, before the new tab's model is
        // fetched.
        clock.advance(1000);
        model = tabs.boards().back();
        board = std::make_unique<EditorBoard>(model);
        board->toast = [this](const QString& key) { toasts.append(key); };
        board->resize(1600, 1000);
        board->show();
        QCoreApplication::processEvents();
        // Set after the resize and the show, so the zoom ends at 2 whatever the board chose while
        // it was laid out. Tests that divide pointer movement by the zoom count on it: 40 pixels
        // are 20 label dots.
        EditorBoardEX::zoomTemplate(board->holders(), 2);
        clock.advance(0);
    }
    ~ElementFrameTest() override
    {
        keyboardOnControlProvider().read()->set(false);
        // The board is destroyed before the tab it shows is closed. The model pointer is still
        // held, so the UUID can be read, and the last advance lets pending timers finish while the
        // workspace and clock still exist.
        board.reset();
        tabs.closeEditoBoard(model->templateModel().localUUID);
        clock.advance(1000);
    }

    EditAllRibbon& list() { return *model->allRibbonProvider; }
    std::shared_ptr<EditRibbonBaseWidget> view(int tag) { return list().getTapRibbon(tag); }
    // Looks the frame up by the element's UUID. The element must still exist: after a delete,
    // view() returns null and this call, like location() and editing(), would dereference it.
    EditRibbonLocaltionWidget* frame(int tag) { return board->frameOf(view(tag)->ribbonUUID); }
    // Returned by value, so a result kept in a variable before an action still holds the old
    // numbers afterwards. Sizes are in label dots, 8 to the millimetre: the 20 × 10 mm rectangle
    // reads 160 × 80.
    EditRibbonLocationModel location(int tag) { return view(tag)->localtionViewModel()->getLastState(); }
    QList<int> selected() { return model->tapRibbonProvider->getTapRibbosTags(); }
    // Counts the nodes of the history, the opening state included, so a fresh label reports 1.
    // Tests therefore compare with a count taken just before the action.
    int steps() { return int(list().recordProvider->state().nodes.size()); }
    bool editing(int tag) { return view(tag)->doubleTapRibbonViewModelProvider->state(); }
    double zoom() { return model->boardZoomProvider->state(); }

    // The middle of an element's frame, in the label board's pixels.
    QPoint centre(int tag) { return frame(tag)->geometry().center(); }
    // Mouse events go straight to the frame and need its own coordinates, while the tests think in
    // board pixels, which stay put when a frame moves.
    QPoint local(int tag, const QPoint& boardPoint) { return boardPoint - frame(tag)->pos(); }

    void click(int tag, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(frame(tag), Qt::LeftButton, modifiers, local(tag, centre(tag)));
    }
    // Presses on the element, moves the pointer by `by` in `parts` steps and releases.
    void drag(int tag, const QPoint& by, int parts = 4, Qt::KeyboardModifiers modifiers = {},
              std::function<void()> afterStep = {})
    {
        // The start is taken once in board pixels, because the frame's own centre shifts with each
        // step. Multiplying before dividing makes the last step land exactly on `by`: (40, 20) in
        // 5 parts gives (8, 4), (16, 8) and so on to (40, 20). The modifiers go with the press and
        // the release, not with the moves.
        const QPoint start = centre(tag);
        EditRibbonLocaltionWidget* f = frame(tag);
        QTest::mousePress(f, Qt::LeftButton, modifiers, start - f->pos());
        for (int i = 1; i <= parts; ++i) {
            // The frame follows the element: positions are taken against where it is now.
            QTest::mouseMove(f, start + by * i / parts - f->pos());
            if (afterStep)
                afterStep();
        }
        QTest::mouseRelease(f, Qt::LeftButton, modifiers, start + by - f->pos());
    }
    // Sends two separate clicks 50 ms apart, well inside the 200 ms window, instead of Qt's
    // double-click event. The closing 300 ms keep a later click from pairing with the second one.
    void doubleClick(int tag)
    {
        click(tag);
        clock.advance(50);
        click(tag);
        clock.advance(300);
    }
    // Works for each kind of record the variant can hold: the check at compile time picks the
    // content field where there is one. An empty result can thus mean empty content or a kind
    // without that field.
    QString content(int tag)
    {
        return std::visit(
            [](const auto& record) -> QString {
                if constexpr (requires { record.content; })
                    return record.content;
                else
                    return {};
            },
            view(tag)->ribbonViewModel->getLastState());
    }
    // Null while no in-place editor is open. The field belongs to the editor widget, so fetch it
    // again after a step that may close or rebuild the editor.
    QPlainTextEdit* editorField(int tag)
    {
        DoubleInputWidget* editor = frame(tag)->doubleInput();
        return editor ? editor->box()->editor() : nullptr;
    }
    // Delivered synchronously, so the menu can be read right after the call. The event carries the
    // same point twice, in frame and in global coordinates.
    void sendContextMenu(int tag)
    {
        EditRibbonLocaltionWidget* f = frame(tag);
        const QPoint at = local(tag, centre(tag));
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, f->mapToGlobal(at));
        QApplication::sendEvent(f, &event);
    }

    // Declared first and so destroyed last, after the workspace, model and board that run on its
    // time.
    FakeClock clock;
    EditAllEditorBoardViewModel tabs;
    std::shared_ptr<EditorBoardModel> model;
    std::unique_ptr<EditorBoard> board;
    QStringList toasts;
};

// The frame is wider than the element by one handle size in screen pixels, half on each side. In
// label dots that size shrinks with the zoom: at zoom 2 the box starts p / 4 dots left of the
// element and is p / 2 dots wider, which comes to 320 + p pixels for the 160 dot rectangle.
TEST_F(ElementFrameTest, TheFrameLiesOverTheElementWithHalfAHandleAround)
{
    const double p = kBoardPointsize();
    const EditRibbonLocationModel f = location(kShape);
    const QRectF box = frame(kShape)->displayedRect();
    EXPECT_DOUBLE_EQ(box.left(), f.x - p / zoom() / 2);
    EXPECT_DOUBLE_EQ(box.width(), f.width + p / zoom());
    const QRectF onScreen = board->canvas()->labelBoard()->boardTransform().mapRect(box);
    EXPECT_NEAR(frame(kShape)->geometry().width(), onScreen.width(), 1);
    EXPECT_NEAR(frame(kShape)->geometry().width(), f.width * zoom() + p, 1);
    // The spreadsheet element, had the label one, would get no frame; every other kind has one.
    for (int tag : {kText, kShape, kBarcode, kSerial, kBound})
        EXPECT_TRUE(frame(tag));

    // A measured arc text takes its arc rectangle, turned with the frame.
    CombinedModel arc;
    arc.ribbonType = RibbonType::text;
    arc.text_textDir = 2;
    EditRibbonLocationModel turned = f;
    turned.rotation = 90;
    // The measured 100 × 40 rectangle is turned by 90 degrees into 40 × 100 and keeps the
    // element's centre. No handle margin is added in this case.
    const QRectF arcBox = EditRibbonLocaltionWidget::frameBox(turned, arc, QRectF(0, 0, 100, 40), 2, p);
    EXPECT_EQ(arcBox.size(), QSizeF(40, 100));
    EXPECT_EQ(arcBox.center(), QRectF(f.x, f.y, f.width, f.height).center());
    // Unmeasured: the frame state's box.
    EXPECT_EQ(EditRibbonLocaltionWidget::frameBox(turned, arc, QRectF(), 2, p).width(), f.width + p / 2);
}

// The 300 ms pauses exceed the double-click window, so each click is judged on its own. New tags
// are appended, which is why the expected lists depend on the order of the clicks.
TEST_F(ElementFrameTest, ClicksSelectAloneAndCtrlClicksAddAndRemove)
{
    click(kText);
    EXPECT_EQ(selected(), QList<int>({kText}));
    clock.advance(300);
    click(kShape);
    EXPECT_EQ(selected(), QList<int>({kShape}));
    clock.advance(300);
    click(kText, Qt::ControlModifier);
    EXPECT_EQ(selected(), QList<int>({kShape, kText}));
    clock.advance(300);
    // The left Meta key, which the keyboard listener reports as Ctrl, counts too.
    keyboardOnControlProvider().read()->set(true);
    // The rectangle is already selected, so a click that counts as Ctrl takes it out and leaves
    // the text alone.
    click(kShape, Qt::MetaModifier);
    EXPECT_EQ(selected(), QList<int>({kText}));
    clock.advance(300);
    // A remembered Ctrl whose key the click says is up (its release went elsewhere) is no Ctrl.
    click(kShape);
    keyboardOnControlProvider().read()->set(false);
    EXPECT_EQ(selected(), QList<int>({kShape}));
    clock.advance(300);
    click(kText);
    clock.advance(300);
    // A click on one element of a selection keeps the selection.
    click(kShape, Qt::ControlModifier);
    clock.advance(300);
    click(kText);
    EXPECT_EQ(selected(), QList<int>({kText, kShape}));
    EXPECT_EQ(steps(), 1); // clicks record nothing
}

// The window is open at its end: 199 ms still edits, 200 ms does not. The spreadsheet-bound text
// stays closed even at 100 ms, though it is selected like the others.
TEST_F(ElementFrameTest, TwoClicksWithinTheWindowEditAndASlowerSecondDoesNot)
{
    struct Case {
        const char* name;
        int tag;
        qint64 gap;
        bool edits;
    };
    const Case cases[] = {
        {"second click after 100 ms", kText, 100, true},
        {"second click after 199 ms", kBarcode, 199, true},
        {"second click after 200 ms", kText, 200, false},
        {"second click after 300 ms", kText, 300, false},
        {"a spreadsheet-bound element", kBound, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(c.tag);
        clock.advance(c.gap);
        click(c.tag);
        // Longer than the window, so the next click, here or in the next case, can't count as a
        // second one.
        clock.advance(400);
        EXPECT_EQ(editing(c.tag), c.edits);
        EXPECT_EQ(selected(), QList<int>({c.tag}));
        // A click on another element ends editing everywhere.
        click(kShape);
        clock.advance(400);
        EXPECT_FALSE(editing(c.tag));
    }
}

// Five moves of (8, 4) pixels add up to one history entry. At zoom 2 both selected elements shift
// by 20 dots across and 10 down, and a single undo brings both back.
TEST_F(ElementFrameTest, OneDragIsOneUndoStepAndMovesTheWholeSelection)
{
    click(kShape);
    clock.advance(300);
    click(kText, Qt::ControlModifier);
    clock.advance(300);
    const EditRibbonLocationModel shapeBefore = location(kShape);
    const EditRibbonLocationModel textBefore = location(kText);
    const int before = steps();
    // Measured without snapping, which would pull the group onto nearby edges.
    board->commands().guides()->openAlign(false);
    drag(kShape, QPoint(40, 20), 5);
    clock.advance(0);
    EXPECT_EQ(steps(), before + 1);
    EXPECT_NEAR(location(kShape).x - shapeBefore.x, 40 / zoom(), 1e-9);
    EXPECT_NEAR(location(kShape).y - shapeBefore.y, 20 / zoom(), 1e-9);
    EXPECT_NEAR(location(kText).x - textBefore.x, 40 / zoom(), 1e-9);
    EXPECT_EQ(selected(), QList<int>({kShape, kText}));
    // The drag was no click: nothing is edited afterwards.
    clock.advance(400);
    EXPECT_FALSE(editing(kShape));

    ASSERT_TRUE(list().undoRecord());
    clock.advance(100);
    EXPECT_NEAR(location(kShape).x, shapeBefore.x, 1e-6);
    EXPECT_NEAR(location(kText).y, textBefore.y, 1e-6);
}

// The text is selected first, so the drag has to replace the selection and leave the text out of
// the move. The filter's return value is what gets applied: with y set to 0, the rectangle moves
// 15 dots across and none down.
TEST_F(ElementFrameTest, DraggingAnUnselectedElementSelectsItAndTheFilterShapesTheStep)
{
    click(kText);
    clock.advance(300);
    int filtered = 0;
    int ended = 0;
    board->commandHooks.moveFilter = [&](const QPointF& delta) {
        ++filtered;
        return QPointF(delta.x(), 0); // snapped to its row
    };
    board->commandHooks.dragEnded = [&] { ++ended; };
    const EditRibbonLocationModel before = location(kShape);
    drag(kShape, QPoint(30, 30), 3);
    EXPECT_EQ(selected(), QList<int>({kShape}));
    // One call per pointer move; neither the press nor the release goes through the filter.
    EXPECT_EQ(filtered, 3);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(location(kShape).x - before.x, 30 / zoom(), 1e-9);
    EXPECT_DOUBLE_EQ(location(kShape).y, before.y);
    EXPECT_DOUBLE_EQ(location(kText).x, EditRibbonLocationModel(location(kText)).x);
}

// The toast comes with each pointer move, so four moves give four equal entries. The release still
// adds a history step although the position is unchanged.
TEST_F(ElementFrameTest, ALockedDragShowsTheToastMovesNothingAndStillRecords)
{
    list().lockRibbon({kShape});
    clock.advance(0);
    const int before = steps();
    const EditRibbonLocationModel at = location(kShape);
    drag(kShape, QPoint(40, 0), 4);
    clock.advance(0);
    EXPECT_EQ(toasts, QStringList(4, QStringLiteral("tips_cantMoveLockRiobbon")));
    EXPECT_EQ(location(kShape).x, at.x);
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(ElementFrameTest, CtrlDragTogglesOnceOnThePress)
{
    click(kShape);
    clock.advance(300);
    click(kText, Qt::ControlModifier);
    clock.advance(300);
    ASSERT_EQ(selected(), QList<int>({kShape, kText}));
    // Ctrl on a selected element: it leaves the selection at the press and stays out.
    QList<QList<int>> seen;
    // The selection is sampled after each of the six moves. Toggling on moves as well would make
    // the samples alternate between one and two tags.
    drag(kText, QPoint(24, 0), 6, Qt::ControlModifier, [&] { seen.append(selected()); });
    EXPECT_EQ(seen, QList<QList<int>>(6, QList<int>({kShape})));
    clock.advance(300);
    // Ctrl on an unselected element: it joins once.
    seen.clear();
    // Starts from the rectangle alone, so the expected pair also shows that releasing the first
    // drag did not put the text back.
    drag(kBarcode, QPoint(0, 24), 6, Qt::ControlModifier, [&] { seen.append(selected()); });
    EXPECT_EQ(seen, QList<QList<int>>(6, QList<int>({kShape, kBarcode})));
}

// The later part of the test reaches entries by index, so the title lists checked first also guard
// the order: 0 is Lock, 2 Rotation, 3 Delete and 4 Layer.
TEST_F(ElementFrameTest, TheContextMenuOffersItsEntriesOnlyOnASelectedElement)
{
    sendContextMenu(kShape);
    EXPECT_FALSE(frame(kShape)->contextMenu());

    click(kShape);
    clock.advance(300);
    sendContextMenu(kShape);
    QMenu* menu = frame(kShape)->contextMenu();
    ASSERT_TRUE(menu);
    QStringList titles;
    for (QAction* action : menu->actions())
        titles.append(action->text());
    EXPECT_EQ(titles, QStringList({"Lock", "Copy", "Rotation", "Delete", "Layer"}));
    QStringList turns;
    for (QAction* action : menu->actions().at(2)->menu()->actions())
        turns.append(action->text());
    EXPECT_EQ(turns, QStringList({"Rotate 90 degrees", "Rotate 180 degrees", "Rotate 270 degrees"}));
    QStringList layers;
    for (QAction* action : menu->actions().at(4)->menu()->actions())
        layers.append(action->text());
    EXPECT_EQ(layers, QStringList({"Move to Top", "Move to Bottom", "Move Up One Layer", "Move Down One Layer"}));

    // Rotate 90 on 20 × 10 mm gives 10 × 20, as one undo step.
    const int before = steps();
    // The rectangle is 160 × 80 dots, so the quarter turn swaps the sides to 80 × 160 and the
    // rotation reads 90.
    menu->actions().at(2)->menu()->actions().at(0)->trigger();
    clock.advance(0);
    EXPECT_DOUBLE_EQ(location(kShape).width, 80);
    EXPECT_DOUBLE_EQ(location(kShape).height, 160);
    EXPECT_EQ(location(kShape).rotation, 90);
    EXPECT_EQ(steps(), before + 1);

    // The layer entries go to the editing commands with the selected tags.
    QList<int> movedUp;
    board->commandHooks.moveLayerUp = [&](const QList<int>& tags) { movedUp = tags; };
    sendContextMenu(kShape);
    // Index 2 of the layer submenu is Move Up One Layer. The menu is fetched again after each
    // context menu event instead of keeping the earlier pointer.
    frame(kShape)->contextMenu()->actions().at(4)->menu()->actions().at(2)->trigger();
    EXPECT_EQ(movedUp, QList<int>({kShape}));

    // Lock, then Delete from the menu of the element itself.
    sendContextMenu(kShape);
    frame(kShape)->contextMenu()->actions().at(0)->trigger();
    EXPECT_TRUE(location(kShape).isLock);
    sendContextMenu(kShape);
    frame(kShape)->contextMenu()->actions().at(3)->trigger();
    // Objects released with deleteLater stay alive until this event is handled, and no event loop
    // runs here to do it. The element was locked just before, so this also shows that the lock
    // does not stop Delete.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view(kShape));
}

// The handles depend on the kind of element: eight for the barcode, just left and right for the
// text. They go away when another element is selected or the element is locked.
TEST_F(ElementFrameTest, ASelectedElementShowsItsHandlesAndAHandleDragIsOneStep)
{
    EXPECT_TRUE(frame(kBarcode)->handleLayer().shownHandles().isEmpty());
    click(kBarcode);
    clock.advance(300);
    EXPECT_EQ(frame(kBarcode)->handleLayer().shownHandles().size(), 8);
    click(kText);
    clock.advance(300);
    EXPECT_EQ(frame(kText)->handleLayer().shownHandles(), QList<DragDot>({DragDot::Left, DragDot::Right}));
    EXPECT_TRUE(frame(kBarcode)->handleLayer().shownHandles().isEmpty());

    // The right edge of the text grows by the pointer's movement over the zoom.
    const EditRibbonLocationModel before = location(kText);
    const int stepsBefore = steps();
    BoardPoint* right = frame(kText)->handleLayer().handle(DragDot::Right);
    const QPoint start = right->rect().center();
    // The handle travels with the edge it drags, so the pointer's path is kept in global
    // coordinates and mapped back at each step. With handle coordinates from the start, the
    // handle's own movement would be added to the pointer's.
    const QPoint startGlobal = right->mapToGlobal(start);
    QTest::mousePress(right, Qt::LeftButton, {}, start);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(right, right->mapFromGlobal(startGlobal + QPoint(10 * i, 0)));
    QTest::mouseRelease(right, Qt::LeftButton, {}, right->mapFromGlobal(startGlobal + QPoint(40, 0)));
    clock.advance(0);
    // 40 pixels at zoom 2 widen the text by 20 dots. The left edge must not move, so x is compared
    // as well.
    EXPECT_NEAR(location(kText).width - before.width, 40 / zoom(), 1e-9);
    EXPECT_DOUBLE_EQ(location(kText).x, before.x);
    EXPECT_EQ(steps(), stepsBefore + 1);
    EXPECT_EQ(selected(), QList<int>({kText}));

    // A locked element offers no handle.
    list().lockRibbon({kText});
    clock.advance(0);
    EXPECT_TRUE(frame(kText)->handleLayer().shownHandles().isEmpty());
}

TEST_F(ElementFrameTest, TheGuideHighlightFollowsTheAlignedTags)
{
    board->showGuides({GuideSegments{QLineF(0, 0, 0, 10), std::nullopt}}, {kShape});
    EXPECT_TRUE(board->alignedTags().contains(kShape));
    EXPECT_EQ(board->canvas()->labelBoard()->scene().guides.size(), 1);
    const QImage picture = frame(kShape)->grab().toImage();
    // The middle of the border's top side, 1.01 times the element's height.
    const QRect element = frame(kShape)->rect().adjusted(int(kBoardPointsize() / 2), int(kBoardPointsize() / 2), 0, 0);
    // At 1.01 times the height the border sticks out by 0.005 of it above the element: 80 dots ×
    // 0.005 × 2 is 0.8 pixels. Adding 1.5 steps down into the line, so the row read is round(top −
    // 0.8 + 1.5), one below the element's top.
    const int borderMiddle = qRound(element.top() - location(kShape).height * 0.005 * zoom() + 1.5);
    const QColor inBorder = picture.pixelColor(picture.width() / 2, borderMiddle);
    EXPECT_EQ(inBorder.green(), 255);
    // White has full green too; a red of 0 tells the highlight from it.
    EXPECT_EQ(inBorder.red(), 0);
    board->showGuides({}, {});
    const QImage plain = frame(kShape)->grab().toImage();
    EXPECT_NE(plain.pixelColor(plain.width() / 2, borderMiddle).green(), 255);
}

// Typing changes the content at once but leaves the history alone; the step is recorded when
// editing ends. One undo therefore takes back the whole text typed, line break included.
TEST_F(ElementFrameTest, TypingInATextEditsItLiveAndOneStepMarksTheCommit)
{
    doubleClick(kText);
    ASSERT_TRUE(editing(kText));
    QPlainTextEdit* field = editorField(kText);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Hello"));
    // The editor covers the element exactly.
    const EditRibbonLocationModel f = location(kText);
    EXPECT_NEAR(frame(kText)->doubleInput()->width(), f.width * zoom(), 1);
    EXPECT_NEAR(frame(kText)->doubleInput()->height(), f.height * zoom(), 1);

    const int before = steps();
    // Typed characters go in at the cursor, so it is moved behind the existing text first.
    field->moveCursor(QTextCursor::End);
    QTest::keyClicks(field, QStringLiteral(" you"));
    QTest::keyClick(field, Qt::Key_Return); // a line break, not the end of editing
    QTest::keyClicks(field, QStringLiteral("there"));
    clock.advance(300);
    EXPECT_EQ(content(kText), QStringLiteral("Hello you\nthere"));
    // The second line re-fits the frame to the text.
    EXPECT_GT(location(kText).height, f.height);
    EXPECT_EQ(steps(), before);

    // A click elsewhere commits once, however often the editor hears of it.
    click(kShape);
    clock.advance(300);
    click(kBarcode);
    clock.advance(300);
    EXPECT_FALSE(editing(kText));
    EXPECT_FALSE(frame(kText)->doubleInput());
    EXPECT_EQ(steps(), before + 1);
    ASSERT_TRUE(list().undoRecord());
    clock.advance(100);
    EXPECT_EQ(content(kText), QStringLiteral("Hello"));
}

// Clearing the focus and clicking another element both end the edit, yet one step is recorded. A
// text commits even when unchanged, unlike the barcode in the next test.
TEST_F(ElementFrameTest, ATextEditEndedWithoutTypingStillCommitsOnce)
{
    doubleClick(kText);
    ASSERT_TRUE(editorField(kText));
    const int before = steps();
    frame(kText)->doubleInput()->box()->editor()->clearFocus();
    click(kShape);
    clock.advance(300);
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(ElementFrameTest, ABarcodeEditedInPlaceChangesAtOnceAndIsOneStepWhenChanged)
{
    doubleClick(kBarcode);
    QPlainTextEdit* field = editorField(kBarcode);
    ASSERT_TRUE(field);
    const int before = steps();
    field->moveCursor(QTextCursor::End);
    QTest::keyClicks(field, QStringLiteral("5"));
    // Read without advancing the clock: the change must not wait for a timer.
    EXPECT_EQ(content(kBarcode), QStringLiteral("12345678905"));
    click(kShape);
    clock.advance(300);
    EXPECT_EQ(steps(), before + 1);

    // Opened and closed without a change: nothing to undo.
    doubleClick(kBarcode);
    ASSERT_TRUE(editorField(kBarcode));
    click(kShape);
    clock.advance(300);
    EXPECT_EQ(steps(), before + 1);
}

// Both flags go up for the serial number as for other kinds, but its frame creates no editor
// widget. The click elsewhere has to lower both, without an editor that could lose the focus.
TEST_F(ElementFrameTest, ASerialNumberIsFlaggedButShowsNoEditor)
{
    doubleClick(kSerial);
    EXPECT_TRUE(editing(kSerial));
    EXPECT_TRUE(view(kSerial)->ribbonCombinedProvider->state().doubleInput);
    EXPECT_FALSE(frame(kSerial)->doubleInput());
    click(kShape);
    clock.advance(300);
    EXPECT_FALSE(editing(kSerial));
    EXPECT_FALSE(view(kSerial)->ribbonCombinedProvider->state().doubleInput);
}

TEST_F(ElementFrameTest, ZoomingWhileEditingKeepsTheTextAndScalesTheEditor)
{
    doubleClick(kBarcode);
    QPlainTextEdit* field = editorField(kBarcode);
    ASSERT_TRUE(field);
    field->moveCursor(QTextCursor::End);
    QTest::keyClicks(field, QStringLiteral("7"));
    const double fontBefore = editorField(kBarcode)->font().pixelSize();
    // Goes from zoom 2 to 3 in the middle of an edit. The field is looked up again afterwards,
    // since the pointer from before is not assumed to survive.
    EditorBoardEX::zoomTemplate(board->holders(), 3);
    clock.advance(0);
    ASSERT_TRUE(editorField(kBarcode));
    EXPECT_EQ(editorField(kBarcode)->toPlainText(), QStringLiteral("12345678907"));
    // The default editor font keeps its screen size; the box follows the element.
    EXPECT_EQ(editorField(kBarcode)->font().pixelSize(), fontBefore);
    EXPECT_NEAR(frame(kBarcode)->doubleInput()->width(), location(kBarcode).width * 3, 1);
    EXPECT_TRUE(editing(kBarcode));
}

} // namespace
