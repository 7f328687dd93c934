// The canvas's rubber band, rulers and scroll bars under the pointer in the real window. A drag
// from the empty board selects the elements its band holds wholly. The rulers' scales
// line up with the label's edges and mark the one selected element where it is drawn, also
// while it is dragged. A label zoomed past the canvas gets its bars, and a press held on a
// bar's track steps the board towards the pressed point: a press that stays put stops stepping
// when it is let go; one that moved on before it was let go is no tap, and its steps go on
// until the slider reaches the pressed point.
#include "app/journeys/editor_journey.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/widget/board_widget/ruler_custom_painter.h"

#include <QTest>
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

} // namespace
