/*
 * Sends key presses to an editor board's listener and checks what they do to zoom, selection,
 * elements, undo steps, clipboard and open boards. The fixture opens labels in the
 * application-wide workspace, builds an EditorBoard widget for each, and drives time with a fake
 * clock. Much of the work started by a key finishes later, so the tests move the clock by an exact
 * amount before they count steps or read the clipboard. Later tests call the list's move function
 * and the board's command hooks directly to check snapping, guides and layer order. The workspace
 * outlives a test, so the fixture empties it on teardown.
 */
#include "pages/edit/editor_board/editor_board_commands.h"

#include "keyboard/keyboard_focus.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/label_board/label_board.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "support/fake_clock.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

namespace Keys = EditAllEditorBoardViewModelKeyboard;

// The values match the order of the elements in labelWithThreeElements, since the tests look
// elements up by these tags. The enum is unscoped so that its names convert to int in the tag
// lists.
enum Tag { kPlain = 0, kBold = 1, kShape = 2 };

TemplateModel labelWithThreeElements(const QString& name)
{
    TemplateModel d = makeTemplateModel(name);
    d.width = 60;
    d.height = 40;
    d.rotation = 0;
    auto& t = ribbonTransformTool();
    // Keep this order in step with Tag. Only the second text starts bold, which gives the style
    // test a mixed selection, and the shape gives it an element without text styles.
    d.ribbonData = t.getRibbonBaseModelToJson({
        t.makeBaseModel(QStringLiteral(R"({"x":2,"y":2,"width":30,"height":5,"content":"Plain","fontSize":3})"), 1),
        t.makeBaseModel(QStringLiteral(R"({"x":2,"y":9,"width":30,"height":5,"content":"Bold","fontSize":3,"isBold":true})"), 1),
        t.makeBaseModel(QStringLiteral(R"({"x":5,"y":20,"width":20,"height":10,"rotation":0,"shape":5,"isLock":false})"), 9),
    });
    return d;
}

// Labels opened through the application's workspace, each with its editor board; keys go to
// the shown board's key listener as the keyboard sends them.
class EditorBoardCommandsTest : public ::testing::Test {
protected:
    EditorBoardCommandsTest() : tabs(*editAllEditorBoardViewModelProvider().read())
    {
        // A fixed size, equal to the one the board widget is given in open(), keeps zoom and
        // centring independent of the screen the test runs on.
        tabs.homeSize = [] { return QSizeF(1600, 1000); };
        tabs.showHome = [](bool) {};
        // The editor must count as shown: with home in front, Ctrl+W is ignored, as
        // CloseOnlyWhileTheEditorIsShown checks.
        homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
        open(QStringLiteral("first"));
    }
    ~EditorBoardCommandsTest() override
    {
        // The widgets go before the models they display. The loop below then closes boards from
        // the back until the workspace is empty.
        boards.clear();
        while (!tabs.boards().isEmpty())
            tabs.closeEditoBoard(tabs.boards().back()->templateModel().localUUID);
        // The clipboard and the two callbacks belong to the shared workspace, so whatever stayed
        // here would reach the next test.
        tabs.clipboard.clear();
        tabs.homeSize = {};
        tabs.showHome = {};
        // Runs timers that are still pending while the fake clock exists, so that none is left
        // over from this test.
        clock.advance(1000);
    }
    // The new model is taken from the back of the workspace's list, so the board must be built
    // before another label is added. Time is advanced first to let the opening work finish, and
    // events are processed after show() so that the canvas has its real geometry.
    void open(const QString& name)
    {
        tabs.addEditorModel(labelWithThreeElements(name));
        clock.advance(1000);
        auto board = std::make_unique<EditorBoard>(tabs.boards().back());
        board->resize(1600, 1000);
        board->show();
        QCoreApplication::processEvents();
        boards.push_back(std::move(board));
    }

    // This is the first label opened, even after a second open() has brought another board to the
    // front. The helpers below build on it, so they keep addressing the first board.
    EditorBoard& board() { return *boards.front(); }
    EditorBoardModel& model() { return *board().model(); }
    EditAllRibbon& list() { return *model().allRibbonProvider; }
    QWidget* keys() { return board().commands().listener(); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(keys(), Qt::Key(k), m); }
    void ctrl(int k) { key(k, Qt::ControlModifier); }
    void select(const QList<int>& tags) { list().updateTapRibbonUI(list().getAllRibbonWidget(tags)); }
    QList<int> selected() { return model().tapRibbonProvider->getTapRibbosTags(); }
    int steps() { return int(list().recordProvider->state().nodes.size()); }
    EditRibbonLocationModel frame(int tag) { return list().getTapRibbon(tag)->localtionViewModel()->getLastState(); }
    // Use this for text elements only: std::get throws when the element's state holds another
    // type, as the shape's does.
    bool isBold(int tag) { return std::get<TextRibbonModel>(list().getTapRibbon(tag)->ribbonViewModel->getLastState()).isBold; }
    double zoom() { return model().boardZoomProvider->state(); }

    // Declared first, so the clock is in place before the workspace is read and is destroyed after
    // the boards.
    FakeClock clock;
    EditAllEditorBoardViewModel& tabs;
    std::vector<std::unique_ptr<EditorBoard>> boards;
};

TEST_F(EditorBoardCommandsTest, ZoomStepsByAFifthWithinItsRange)
{
    EditorBoardZoom& z = *model().boardZoomProvider;
    const double start = zoom();
    ctrl(Qt::Key_Equal);
    EXPECT_NEAR(zoom(), start + 0.2, 1e-12);
    ctrl(Qt::Key_Minus);
    EXPECT_NEAR(zoom(), start, 1e-12);
    // Thirty steps of 0.2 ask for a change of 6 in all, more than the range holds, so the zoom
    // ends exactly on its limit.
    for (int i = 0; i < 30; ++i)
        ctrl(Qt::Key_Equal);
    EXPECT_DOUBLE_EQ(zoom(), z.maxZoom());
    for (int i = 0; i < 30; ++i)
        ctrl(Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(zoom(), z.minZoom());
    // By a factor the step plays no part; out of range it is held, not a number is the minimum.
    EXPECT_DOUBLE_EQ(*Keys::zoomTemplate(tabs, false, 1.1), z.minZoom() * 1.1);
    EXPECT_DOUBLE_EQ(*Keys::zoomTemplate(tabs, true, 100.0), z.maxZoom());
    EXPECT_DOUBLE_EQ(*Keys::zoomTemplate(tabs, true, std::nan("")), z.minZoom());
}

// Scrolled away with Alt and the wheel, the label comes back to the middle of the canvas on the
// next zoom, by key or by pinch.
TEST_F(EditorBoardCommandsTest, EveryZoomPutsTheScrolledLabelBackInTheMiddle)
{
    EditorBoardCanvas* canvas = board().canvas();
    LabelBoard* labelBoard = canvas->labelBoard();
    // Maps the label's rectangle to pixels with the board's current transform and returns how far
    // its centre lies from the canvas centre. It is evaluated anew at each call.
    const auto offCentre = [&] {
        const QRectF label = labelBoard->boardTransform().mapRect(model().templateViewModelProvider->getLabelBgRect());
        return label.center() - QRectF(canvas->rect()).center();
    };
    const auto scrollAway = [&] {
        for (int i = 0; i < 5; ++i) {
            const QPointF at = QRectF(canvas->rect()).center();
            QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::AltModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(canvas, &wheel);
        }
        // Proves that the label really moved; without this, the centring check after the zoom
        // could pass with nothing done.
        ASSERT_GT(std::abs(offCentre().y()), 50);
    };
    const auto expectCentred = [&] {
        EXPECT_NEAR(offCentre().x(), 0, 1);
        EXPECT_NEAR(offCentre().y(), 0, 1);
    };
    // Going to the maximum and one step back leaves the label large enough to scroll vertically,
    // yet with room for the one further zoom step that follows.
    for (int i = 0; i < 30; ++i)
        ctrl(Qt::Key_Equal);
    ctrl(Qt::Key_Minus);
    const double keyed = zoom();
    ASSERT_TRUE(model().boardPisitionProvider->canDragY);

    scrollAway();
    ctrl(Qt::Key_Equal);
    EXPECT_GT(zoom(), keyed);
    expectCentred();

    scrollAway();
    const double before = zoom();
    const auto pinch = [&](Qt::NativeGestureType type, double value) {
        const QPointF at = QRectF(labelBoard->rect()).center();
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at, labelBoard->mapToGlobal(at),
                                  value, QPointF(), 0);
        QApplication::sendEvent(labelBoard, &event);
    };
    pinch(Qt::BeginNativeGesture, 0);
    // The gesture's value is a change relative to 1: -0.1 multiplies the zoom by 0.9.
    pinch(Qt::ZoomNativeGesture, -0.1);
    pinch(Qt::EndNativeGesture, 0);
    EXPECT_DOUBLE_EQ(zoom(), before * 0.9);
    expectCentred();
}

TEST_F(EditorBoardCommandsTest, ArrowsMoveTheSelectionByFiveAndRecordOneStepPerBurst)
{
    const int before = steps();
    key(Qt::Key_Left); // nothing selected
    clock.advance(100);
    EXPECT_EQ(steps(), before);

    select({kPlain, kShape});
    list().getTapRibbon(kShape)->localtionViewModel()->updateLock(true); // the lock is not consulted
    const auto plain = frame(kPlain);
    const auto shape = frame(kShape);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_DOUBLE_EQ(frame(kPlain).x, plain.x + 5);
    EXPECT_DOUBLE_EQ(frame(kShape).y, shape.y + 5);
    // The step is due 100 ms after the presses. At 99 ms nothing is recorded yet, and the one
    // further millisecond below brings it.
    clock.advance(99);
    EXPECT_EQ(steps(), before);
    clock.advance(1);
    EXPECT_EQ(steps(), before + 1); // two presses at once, two elements: one step

    // Two arrows held together move nothing more.
    const auto held = frame(kPlain);
    // Press and release are sent separately because key() lets go at once and could not hold two
    // arrows together.
    QTest::keyPress(keys(), Qt::Key_Left);
    QTest::keyPress(keys(), Qt::Key_Up);
    QTest::keyRelease(keys(), Qt::Key_Up);
    QTest::keyRelease(keys(), Qt::Key_Left);
    EXPECT_DOUBLE_EQ(frame(kPlain).x, held.x - 5);
    EXPECT_DOUBLE_EQ(frame(kPlain).y, held.y);
}

TEST_F(EditorBoardCommandsTest, TheArrowStepStaysWithTheBoardOfTheKeyPress)
{
    select({kShape});
    open(QStringLiteral("second"));
    // Opening the second label brought it to the front, so the first has to be shown again before
    // its keys work.
    tabs.tapShowEditor(model().templateModel().localUUID);
    clock.advance(300);
    EditAllRibbon& second = *boards.back()->model()->allRibbonProvider;
    const int firstBefore = steps();
    const int secondBefore = int(second.recordProvider->state().nodes.size());
    key(Qt::Key_Left);
    // The switch comes inside the 100 ms wait, so the step falls due while the other board is
    // shown.
    tabs.tapShowEditor(boards.back()->model()->templateModel().localUUID);
    clock.advance(100);
    EXPECT_EQ(steps(), firstBefore + 1);
    EXPECT_EQ(second.recordProvider->state().nodes.size(), secondBefore);
    // Keys of a board that is not shown do nothing.
    const auto shape = frame(kShape);
    key(Qt::Key_Left);
    EXPECT_DOUBLE_EQ(frame(kShape).x, shape.x);
}

TEST_F(EditorBoardCommandsTest, TextStylesToggleTogetherAndRecordAStep)
{
    select({kPlain, kBold, kShape});
    const int before = steps();
    // From a mixed selection the first press turns bold on for both texts; the second press, with
    // both bold, turns it off for both.
    ctrl(Qt::Key_B);
    EXPECT_TRUE(isBold(kPlain));
    EXPECT_TRUE(isBold(kBold));
    clock.advance(0);
    EXPECT_EQ(steps(), before + 1);
    EXPECT_TRUE(list().recordProvider->isChanged);
    ctrl(Qt::Key_B);
    clock.advance(0); // each step is taken on the turn after its key
    EXPECT_FALSE(isBold(kPlain));
    EXPECT_FALSE(isBold(kBold));
    ctrl(Qt::Key_I);
    clock.advance(0);
    ctrl(Qt::Key_U);
    const auto text = std::get<TextRibbonModel>(list().getTapRibbon(kPlain)->ribbonViewModel->getLastState());
    EXPECT_TRUE(text.isObliqueness);
    EXPECT_TRUE(text.isUnderline);
    EXPECT_FALSE(text.isBold);
    clock.advance(0);
    EXPECT_EQ(steps(), before + 4);
    // Undone, the style comes back.
    ctrl(Qt::Key_Z);
    clock.advance(100);
    EXPECT_FALSE(std::get<TextRibbonModel>(list().getTapRibbon(kPlain)->ribbonViewModel->getLastState()).isUnderline);

    // With no text in the selection the key changes nothing, so no step may appear.
    select({kShape});
    const int shapeOnly = steps();
    ctrl(Qt::Key_B);
    clock.advance(0);
    EXPECT_EQ(steps(), shapeOnly);
}

TEST_F(EditorBoardCommandsTest, SelectAllLockAndDeleteOnlyWithControl)
{
    ctrl(Qt::Key_A);
    EXPECT_EQ(selected(), QList<int>({kPlain, kBold, kShape}));
    ctrl(Qt::Key_L);
    EXPECT_TRUE(frame(kShape).isLock);
    ctrl(Qt::Key_L);
    EXPECT_FALSE(frame(kShape).isLock);
    key(Qt::Key_Escape);
    EXPECT_TRUE(selected().isEmpty());

    select({kShape});
    key(Qt::Key_Backspace);
    key(Qt::Key_Delete);
    EXPECT_EQ(list().getLastState().size(), 3);
    ctrl(Qt::Key_Backspace);
    clock.advance(0);
    EXPECT_EQ(list().getLastState().size(), 2);
    select({kBold});
    ctrl(Qt::Key_Delete);
    EXPECT_EQ(list().getLastState().size(), 1);
    // The element is gone at once, but its step is recorded a turn later, and the undo below needs
    // that step.
    clock.advance(0);
    ctrl(Qt::Key_Z);
    clock.advance(100);
    EXPECT_EQ(list().getLastState().size(), 2);
    ctrl(Qt::Key_Y);
    clock.advance(100);
    EXPECT_EQ(list().getLastState().size(), 1);
}

TEST_F(EditorBoardCommandsTest, CopyWithNothingSelectedPastesTheWholeLabelTwoGenerationsApart)
{
    ctrl(Qt::Key_C);
    ASSERT_EQ(tabs.clipboard.size(), 3);
    const auto shape = frame(kShape);
    ctrl(Qt::Key_V);
    EXPECT_EQ(list().getLastState().size(), 6);
    // Pasting empties the clipboard and refills it 130 ms later, here after 100 + 30, which keeps
    // a quick second paste from adding elements.
    EXPECT_TRUE(tabs.clipboard.isEmpty());
    clock.advance(100);
    ctrl(Qt::Key_V); // within 130 ms: the clipboard is empty
    EXPECT_EQ(list().getLastState().size(), 6);
    clock.advance(30);
    ASSERT_EQ(tabs.clipboard.size(), 3);
    ctrl(Qt::Key_V);
    clock.advance(130);
    const EditRibbonViews views = list().getLastState();
    ASSERT_EQ(views.size(), 9);
    // Indexes 3 to 5 are the first paste and 6 to 8 the second. The refilled clipboard holds the
    // pasted copies, so the offset of 30 adds up: the second shape lies 60 from the original.
    EXPECT_DOUBLE_EQ(views[5]->localtionViewModel()->getLastState().x, shape.x + 30);
    EXPECT_DOUBLE_EQ(views[8]->localtionViewModel()->getLastState().x, shape.x + 60);
    EXPECT_DOUBLE_EQ(views[8]->localtionViewModel()->getLastState().y, shape.y + 60);

    // Cutting with nothing selected copies everything, deletes nothing and records a step.
    list().clearSelection();
    const int before = steps();
    ctrl(Qt::Key_X);
    clock.advance(0);
    EXPECT_EQ(tabs.clipboard.size(), 9);
    EXPECT_EQ(list().getLastState().size(), 9);
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(EditorBoardCommandsTest, CloseOnlyWhileTheEditorIsShown)
{
    homeEditorBoardSwitchViewModelProvider().read()->showHome(true);
    ctrl(Qt::Key_W);
    EXPECT_EQ(tabs.boards().size(), 1);
    homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
    bool asked = false;
    // Returning true keeps the board open. The lambda refers to a local variable, so it must be
    // removed before the test ends, because the workspace lives on.
    tabs.checkNeedSave = [&asked](EditorBoardModel&) { return asked = true; };
    ctrl(Qt::Key_W);
    EXPECT_TRUE(asked); // unsaved changes are asked about first
    EXPECT_EQ(tabs.boards().size(), 1);
    tabs.checkNeedSave = {};
    ctrl(Qt::Key_W);
    EXPECT_TRUE(tabs.boards().isEmpty());
}

TEST_F(EditorBoardCommandsTest, ADragSnapsAndTheCanvasDrawsTheGuideUntilTheDragEnds)
{
    const auto plain = frame(kPlain);
    select({kBold});
    // Start 2 units right of the plain text's left edge.
    list().getTapRibbon(kBold)->localtionViewModel()->updateLeft(plain.x + 2);
    ASSERT_TRUE(list().mulitSelectMove(QPointF(0.5, 0)));
    // Half a unit ahead of the guide is within reach: the text is held on it.
    EXPECT_DOUBLE_EQ(frame(kBold).x, plain.x);
    const auto guides = board().canvas()->labelBoard()->scene().guides;
    ASSERT_FALSE(guides.isEmpty());
    ASSERT_TRUE(guides.first().vertical.has_value());
    EXPECT_DOUBLE_EQ(guides.first().vertical->x1(), plain.x);
    EXPECT_TRUE(board().alignedTags().contains(kPlain));
    // The move was made without a mouse, so no release ends the drag; the hook is called by hand
    // to clear the guides.
    board().commandHooks.dragEnded();
    EXPECT_TRUE(board().canvas()->labelBoard()->scene().guides.isEmpty());
}

// Held on the label's own edge, the label is outlined in green until the drag ends.
TEST_F(EditorBoardCommandsTest, ADragHeldOnTheLabelsEdgeOutlinesTheLabel)
{
    select({kBold});
    const QRectF label = list().getLabelBgRect();
    list().getTapRibbon(kBold)->localtionViewModel()->updateLeft(label.left() + 0.9);
    // From 0.9 inside the left edge, a move of -0.5 would end at 0.4, near enough for the text to
    // be pulled onto the edge itself.
    ASSERT_TRUE(list().mulitSelectMove(QPointF(-0.5, 0)));
    EXPECT_DOUBLE_EQ(frame(kBold).x, label.left());
    LabelBoard* labelBoard = board().canvas()->labelBoard();
    EXPECT_TRUE(labelBoard->scene().labelSnapped);
    // Paints the board afresh at each call, so the same point can be compared before and after the
    // drag ends. The wide colour limits leave room for blending at the edge of the line.
    const auto greenAt = [labelBoard](QPointF point) {
        const QImage image = labelBoard->grab().toImage();
        const QPoint at = labelBoard->boardTransform().map(point).toPoint();
        const QColor c = image.pixelColor(at);
        return c.green() > 200 && c.red() < 80 && c.blue() < 80;
    };
    // The middle of the label's bottom edge: no element and no guide lies there.
    const QPointF bottom(label.center().x(), label.bottom());
    EXPECT_TRUE(greenAt(bottom));
    board().commandHooks.dragEnded();
    EXPECT_FALSE(labelBoard->scene().labelSnapped);
    EXPECT_FALSE(greenAt(bottom));
}

TEST_F(EditorBoardCommandsTest, TheContextMenusLayerMovesRecordAStep)
{
    const int before = steps();
    // The hook works on the tags it is given, so nothing needs to be selected. The bottom layer is
    // the front of the list, where the shape, until now last, must appear.
    board().commandHooks.moveLayerBottom({kShape});
    clock.advance(0);
    EXPECT_EQ(list().getLastState().first()->tag(), kShape);
    EXPECT_EQ(steps(), before + 1);
}

} // namespace
