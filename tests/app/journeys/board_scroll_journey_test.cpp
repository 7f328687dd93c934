// The canvas's rubber band, rulers and scroll bars under the pointer in the real window. A drag
// from the empty board selects the elements its band holds wholly. The rulers' scales
// line up with the label's edges and mark the one selected element where it is drawn, also
// while it is dragged. A label zoomed past the canvas gets its bars, and a press held on a
// bar's track steps the board towards the pressed point: a press that stays put stops stepping
// when it is let go; one that moved on before it was let go is no tap, and its steps go on
// until the slider reaches the pressed point. A slider dragged along its bar puts the board where
// it is dropped, Alt with the wheel over the label moves it 20 pixels at a time up to its
// bounds, a label that fits has no bars and stays centred as the window is resized, and the
// zoom slider zooms at every step of its drag and not once more when it is let go.
#include "app/journeys/editor_journey.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/bottom_tool_widget.h"
#include "pages/edit/widget/public_widget/slider_drop_widget.h"
#include "pages/edit/widget/board_widget/ruler_custom_painter.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class BoardScrollJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    }

    // Ctrl+= as far as the zoom goes; every zoom centres the board again.
    void zoomInAllTheWay()
    {
        for (int i = 0; i < 30; ++i) {
            editor.pressCtrl(Qt::Key_Equal);
            editor.releaseCtrl(Qt::Key_Equal);
        }
        app.settle();
    }
    double boardX() const { return editor.board()->model()->boardPisitionProvider->lastState().x; }
    EditBoardPisition& position() const { return *editor.board()->model()->boardPisitionProvider; }
    // The label's top-left corner in the window.
    QPoint labelCorner() const
    {
        return editor.onWindow(editor.board()->model()->templateViewModelProvider->getLabelBgRect().topLeft());
    }
    // One wheel step with Alt held at `at` in the window, away from the user when `up`. A wheel
    // from the platform goes to the widget under the pointer and on to its parents until one
    // takes it; a wheel sent from here would stop at the first, so it is passed on here.
    void altWheel(const QPoint& at, bool up)
    {
        QWindow* window = app.window().windowHandle();
        QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
        for (QWidget* under = app.window().childAt(at); under; under = under->parentWidget()) {
            const QPointF local = under->mapFrom(&app.window(), QPointF(at));
            QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton,
                              Qt::AltModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(under, &wheel);
            if (wheel.isAccepted() || under->isWindow())
                break;
        }
        QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
        app.settle();
    }

    JourneyApp app;
    EditorJourney editor{app};
};

TEST_F(BoardScrollJourney, ABandDraggedOverTheBoardSelectsTheElementsItHoldsWhollyAndATapClearsThem)
{
    ASSERT_TRUE(editor.open(EditorJourney::labelWith(
        {EditorJourney::rectangle(5, 5, 6, 5), EditorJourney::rectangle(15, 8, 6, 5), EditorJourney::rectangle(30, 10, 10, 10)})));
    const QList<int> tags = editor.tags();
    // From above and left of the first two to the middle of the third.
    const QPoint from = editor.onWindow(editor.box(tags.at(0)).topLeft() - QPointF(12, 12));
    const QPoint to = editor.onWindow(editor.box(tags.at(2)).center());
    QWindow* window = app.window().windowHandle();
    QTest::mouseMove(window, from);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int part = 1; part <= 4; ++part)
        QTest::mouseMove(window, from + (to - from) * part / 4);
    app.shot(QStringLiteral("board-band-while-dragged"));
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    app.advance(300);
    EXPECT_EQ(editor.selected(), (QList<int>{tags.at(0), tags.at(1)}));
    // A tap on the empty label clears it.
    editor.click(editor.onWindow(editor.box(tags.at(2)).topLeft() - QPointF(0, 20)));
    EXPECT_TRUE(editor.selected().isEmpty());
}

TEST_F(BoardScrollJourney, TheRulersLineUpWithTheLabelAndFollowTheSelectedElement)
{
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 8, 6), EditorJourney::rectangle(30, 15, 10, 8)})));
    EditorBoardCanvas* canvas = editor.board()->canvas();
    // Where a ruler's scale starts and where its mark lies, in the window's pixels, along it.
    const auto along = [this](RulerWidget* ruler, bool across, double fromScaleStart) {
        const QPointF origin = ruler->mapTo(&app.window(), QPointF(0, 0));
        return (across ? origin.y() : origin.x()) + RulerCustomPainter::scaleOffset(ruler->model(), ruler->length())
               + fromScaleStart;
    };
    const QRectF label = editor.board()->model()->templateViewModelProvider->getLabelBgRect();
    EXPECT_NEAR(along(canvas->topRuler(), false, 0), editor.onWindow(label.topLeft()).x(), 1.5);
    EXPECT_NEAR(along(canvas->topRuler(), false, canvas->topRuler()->model().scaleLength()), editor.onWindow(label.bottomRight()).x(), 1.5);
    EXPECT_NEAR(along(canvas->leftRuler(), true, 0), editor.onWindow(label.topLeft()).y(), 1.5);
    EXPECT_NEAR(along(canvas->leftRuler(), true, canvas->leftRuler()->model().scaleLength()), editor.onWindow(label.bottomRight()).y(), 1.5);
    EXPECT_FALSE(canvas->topRuler()->model().ribbonPositionRect.has_value());

    const auto marksElement = [&](int tag) {
        SCOPED_TRACE(tag);
        const QRectF box = editor.box(tag);
        const std::optional<QRectF> top = canvas->topRuler()->model().ribbonPositionRect;
        const std::optional<QRectF> left = canvas->leftRuler()->model().ribbonPositionRect;
        ASSERT_TRUE(top && left);
        EXPECT_NEAR(along(canvas->topRuler(), false, top->left()), editor.onWindow(box.topLeft()).x(), 1.5);
        EXPECT_NEAR(along(canvas->topRuler(), false, top->right()), editor.onWindow(box.bottomRight()).x(), 1.5);
        EXPECT_NEAR(along(canvas->leftRuler(), true, left->left()), editor.onWindow(box.topLeft()).y(), 1.5);
        EXPECT_NEAR(along(canvas->leftRuler(), true, left->right()), editor.onWindow(box.bottomRight()).y(), 1.5);
    };
    const QList<int> tags = editor.tags();
    editor.click(editor.centre(tags.at(1)));
    ASSERT_EQ(editor.selected(), QList<int>{tags.at(1)});
    marksElement(tags.at(1));
    editor.drag(editor.centre(tags.at(1)), QPoint(-60, 35));
    marksElement(tags.at(1));
    app.shot(QStringLiteral("board-rulers-marking-the-dragged-element"));
    // Two selected: no mark.
    editor.click(editor.centre(tags.at(0)), Qt::ControlModifier);
    ASSERT_EQ(editor.selected().size(), 2);
    EXPECT_FALSE(canvas->topRuler()->model().ribbonPositionRect.has_value());
    EXPECT_FALSE(canvas->leftRuler()->model().ribbonPositionRect.has_value());
}

TEST_F(BoardScrollJourney, AHeldTrackPressStepsUntilLetGoUnlessItMovedOnFirst)
{
    struct Case {
        const char* name;
        int moveBy;         // pointer move along the bar before the release, window pixels
        bool reachesPoint;  // the steps go on until the slider covers the pressed point
    };
    const Case cases[] = {
        {"let go where pressed", 0, false},
        {"moved on past the drag distance", 30, true},
    };
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 8, 6)})));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.pressCtrl(Qt::Key_Minus);
        editor.releaseCtrl(Qt::Key_Minus);
        zoomInAllTheWay();
        AdaptiveScrollbar* bar = editor.board()->canvas()->horizontalBar();
        ASSERT_TRUE(bar->isVisible());
        // The zoom gave the bar its range: the slider stands in the middle of the track while
        // the board is centred.
        const ScrollControllerModel range = editor.board()->canvas()->horizontalModel();
        EXPECT_EQ(bar->slider().model(), range);
        EXPECT_NEAR(range.offset, range.maxScroll / 2, 1);
        app.shot(QStringLiteral("board-scroll-1-zoomed"));
        // Between one and two steps beyond the slider's end, towards the track's end (the
        // mirrored bar starts at the right and ends at the left).
        const double centredX = boardX();
        const QRectF slider = bar->sliderRect();
        const QPoint onBar(qRound(slider.left() - 1.5 * ScrollSlider::kJump), bar->height() / 2);
        ASSERT_GT(onBar.x(), 0);
        const QPoint pressed = editor.onWindow(bar, onBar);
        QWindow* window = app.window().windowHandle();
        QTest::mouseMove(window, pressed);
        QTest::mousePress(window, Qt::LeftButton, {}, pressed);
        const double firstStep = boardX();
        EXPECT_GT(firstStep, centredX);
        for (int part = 1; part <= 3 && c.moveBy != 0; ++part)
            QTest::mouseMove(window, pressed + QPoint(c.moveBy * part / 3, 0));
        app.advance(100);
        QTest::mouseRelease(window, Qt::LeftButton, {}, pressed + QPoint(c.moveBy, 0));
        app.advance(3000);
        if (c.reachesPoint) {
            EXPECT_GT(boardX(), firstStep);
            EXPECT_LE(bar->sliderRect().left(), onBar.x());
            // It stopped there, short of the track's end.
            EXPECT_GT(bar->sliderRect().left(), 2);
            app.shot(QStringLiteral("board-scroll-2-stepped-to-the-press"));
        } else {
            EXPECT_DOUBLE_EQ(boardX(), firstStep);
            EXPECT_GT(bar->sliderRect().left(), onBar.x());
        }
    }
}

TEST_F(BoardScrollJourney, ASliderDraggedAlongItsBarPutsTheBoardWhereItIsDropped)
{
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 8, 6)})));
    zoomInAllTheWay();
    EditorBoardCanvas* canvas = editor.board()->canvas();
    struct Case {
        const char* name;
        AdaptiveScrollbar* bar;
        QPoint by;  // window pixels; both bars are mirrored, so these move away from offset 0
        bool horizontal;
    };
    const Case cases[] = {
        {"horizontal", canvas->horizontalBar(), QPoint(-60, 0), true},
        {"vertical", canvas->verticalBar(), QPoint(0, -40), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.bar->isVisible());
        const double range = c.bar->slider().sliderMaxScroll();
        ASSERT_GT(range, 0);
        const double maxScroll = c.bar->slider().model().maxScroll;
        const double bound = std::abs(c.horizontal ? position().minX : position().minY);
        const double dropped = c.bar->slider().sliderOffset() + std::abs(c.by.x() + c.by.y());
        const QPoint corner = labelCorner();
        const BoardLTModel before = position().lastState();
        editor.drag(editor.onWindow(c.bar, c.bar->sliderRect().center().toPoint()), c.by, 6);
        // Dropped so far along the track, the bar's offset is that share of its range.
        const double expected = dropped * maxScroll / range - bound;
        const BoardLTModel after = position().lastState();
        EXPECT_NEAR(c.horizontal ? after.x : after.y, expected, 1e-6);
        EXPECT_DOUBLE_EQ(c.horizontal ? after.y : after.x, c.horizontal ? before.y : before.x);
        EXPECT_FALSE(position().centred);
        // The label moved on screen with the board, and the slider stayed where it was dropped.
        const QPoint moved = labelCorner() - corner;
        EXPECT_NEAR(c.horizontal ? moved.x() : moved.y(), expected - (c.horizontal ? before.x : before.y), 1.5);
        EXPECT_NEAR(c.bar->slider().sliderOffset(), dropped, 1.5);
        // The rulers moved with it: their scales still start at the label's edges.
        const QPoint moment = labelCorner();
        RulerWidget* top = canvas->topRuler();
        RulerWidget* left = canvas->leftRuler();
        EXPECT_NEAR(top->mapTo(&app.window(), QPointF(0, 0)).x() + RulerCustomPainter::scaleOffset(top->model(), top->length()),
                    moment.x(), 1.5);
        EXPECT_NEAR(left->mapTo(&app.window(), QPointF(0, 0)).y() + RulerCustomPainter::scaleOffset(left->model(), left->length()),
                    moment.y(), 1.5);
    }
    app.shot(QStringLiteral("board-scroll-3-sliders-dragged"));
}

TEST_F(BoardScrollJourney, AltWheelOverTheLabelMovesTheBoardTwentyAtATimeUpToItsBounds)
{
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 8, 6)})));
    zoomInAllTheWay();
    ASSERT_TRUE(position().canDragY);
    const QPoint over = editor.onWindow(editor.board()->model()->templateViewModelProvider->getLabelBgRect().center());
    const double y0 = position().lastState().y;
    const QPoint corner = labelCorner();
    // Turned away from the user the label comes down.
    altWheel(over, true);
    EXPECT_DOUBLE_EQ(position().lastState().y, y0 + 20);
    EXPECT_FALSE(position().centred);
    EXPECT_EQ(labelCorner() - corner, QPoint(0, 20));
    altWheel(over, false);
    altWheel(over, false);
    EXPECT_DOUBLE_EQ(position().lastState().y, y0 - 20);
    // Far more steps than the range holds: the board stops at the last one inside it.
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "down to the bound" : "up to the bound");
        const double bound = std::floor(up ? position().maxY : position().minY);
        for (int i = 0; i < 200; ++i)
            altWheel(over, up);
        const double y = position().lastState().y;
        EXPECT_TRUE(up ? y < bound : y > bound) << y;
        EXPECT_LE(std::abs(bound - y), 20);
    }
}

TEST_F(BoardScrollJourney, AFittingLabelHasNoBarsAndStaysCentredAsTheWindowIsResized)
{
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 8, 6)})));
    EditorBoardCanvas* canvas = editor.board()->canvas();
    QSize canvasBefore;
    for (const QSize size : {app.window().size(), QSize(780, 700), QSize(720, 500)}) {
        SCOPED_TRACE(size.width());
        app.window().resize(size);
        app.settle();
        // The canvas takes the window's new size.
        EXPECT_NE(canvas->size(), canvasBefore);
        canvasBefore = canvas->size();
        EXPECT_FALSE(canvas->horizontalBar()->isVisible());
        EXPECT_FALSE(canvas->verticalBar()->isVisible());
        const QRectF label = editor.board()->model()->templateViewModelProvider->getLabelBgRect();
        const QPointF centre = QPointF(editor.onWindow(label.topLeft()) + editor.onWindow(label.bottomRight())) / 2;
        const QPointF canvasCentre = QRectF(QPointF(editor.onWindow(canvas, QPoint())), QSizeF(canvas->size())).center();
        EXPECT_NEAR(centre.x(), canvasCentre.x(), 1.5);
        EXPECT_NEAR(centre.y(), canvasCentre.y(), 1.5);
    }
}

TEST_F(BoardScrollJourney, TheZoomSliderZoomsAtEveryStepOfItsDragAndNotAgainWhenLetGo)
{
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 8, 6)})));
    auto* bottom = editor.board()->findChild<BottomToolWidget*>();
    ASSERT_TRUE(bottom && bottom->zoomSlider());
    SliderDropWidget* slider = bottom->zoomSlider();
    const double opened = editor.zoom();
    const QPoint handle = editor.onWindow(slider, QPoint(qRound(slider->handleCentre(slider->values().first())),
                                                         slider->height() / 2));
    QWindow* window = app.window().windowHandle();
    QTest::mouseMove(window, handle);
    QTest::mousePress(window, Qt::LeftButton, {}, handle);
    double last = editor.zoom();
    for (int part = 1; part <= 4; ++part) {
        SCOPED_TRACE(part);
        const QPoint at = handle + QPoint(15 * part, 0);
        QTest::mouseMove(window, at);
        app.settle();
        EXPECT_GT(editor.zoom(), last);
        EXPECT_DOUBLE_EQ(editor.board()->canvas()->labelBoard()->scene().zoom, editor.zoom());
        last = editor.zoom();
        // No tip tells the value while the handle is held.
        const QPoint local = slider->mapFrom(&app.window(), at);
        QHelpEvent tip(QEvent::ToolTip, local, slider->mapToGlobal(local));
        QApplication::sendEvent(slider, &tip);
        EXPECT_FALSE(QToolTip::isVisible());
    }
    EXPECT_GT(last, opened);
    QTest::mouseRelease(window, Qt::LeftButton, {}, handle + QPoint(60, 0));
    app.advance(500);
    EXPECT_DOUBLE_EQ(editor.zoom(), last);
    EXPECT_EQ(bottom->zoomSlider(), slider);
    EXPECT_DOUBLE_EQ(slider->values().first(), last);
}

// Flung past an end in one move, the slider stops at the end of its track and the board at the
// last whole pixel the position holder takes there, instead of staying where it was.
TEST_F(BoardScrollJourney, ASliderFlungPastAnEndTakesTheBoardToThatEnd)
{
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 8, 6)})));
    zoomInAllTheWay();
    EditorBoardCanvas* canvas = editor.board()->canvas();
    struct Case {
        const char* name;
        bool horizontal;
        QPoint by;        // both bars are mirrored: left and up go towards the largest offset
        bool towardsMax;  // the board goes towards maxX (maxY), else towards minX (minY)
    };
    const Case cases[] = {
        {"left", true, QPoint(-3000, 0), true},
        {"right", true, QPoint(3000, 0), false},
        {"up", false, QPoint(0, -3000), true},
        {"down", false, QPoint(0, 3000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdaptiveScrollbar* bar = c.horizontal ? canvas->horizontalBar() : canvas->verticalBar();
        ASSERT_TRUE(bar->isVisible());
        editor.drag(editor.onWindow(bar, bar->sliderRect().center().toPoint()), c.by, 1);
        const double at = c.horizontal ? position().lastState().x : position().lastState().y;
        const double bound = std::floor(c.horizontal ? (c.towardsMax ? position().maxX : position().minX)
                                                     : (c.towardsMax ? position().maxY : position().minY));
        EXPECT_TRUE(c.towardsMax ? at < bound : at > bound) << at << " against " << bound;
        EXPECT_LE(std::abs(at - bound), 1) << at << " against " << bound;
        EXPECT_NEAR(bar->slider().sliderOffset(), c.towardsMax ? bar->slider().sliderMaxScroll() : 0, 1e-9);
    }
}

} // namespace
