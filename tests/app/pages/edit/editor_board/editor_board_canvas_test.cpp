/*
 * Checks the geometry of the board canvas: fit zoom, centring, drag limits, rulers, scroll bars
 * and wheel scrolling. The tests change shared holders for document, zoom and position, either
 * directly or through EditorBoardEX, and compare the results with numbers worked out by hand.
 * These rest on a 50 × 30 mm label, 400 × 240 dots, centred on a board 1920 wide and high.
 */
#include "pages/edit/editor_board/editor_board_canvas.h"
#include "pages/edit/editor_board/editor_board_ex.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class EditorBoardCanvasTest : public ::testing::Test {
protected:
    // The holders are set up by hand, without a workspace. Their member initialiser runs before
    // this body, so they exist by the time they are filled.
    EditorBoardCanvasTest()
    {
        TemplateModel model;
        model.width = 50;
        model.height = 30;
        model.localUUID = QStringLiteral("canvas-test");
        holders->document = std::make_shared<EditTemplateViewModel>(model);
        holders->zoom = std::make_shared<EditorBoardZoom>(EditorBoardZoomKey{QStringLiteral("z"), 1});
        holders->position = std::make_shared<EditBoardPisition>(EditBoardPisitionKey{QStringLiteral("p"), 0, 0});
        holders->boardConstraints = QSizeF(1000, 700);
        holders->zoom->setState(1);
    }
    // The canvas shares the fixture's holders, so later changes to them reach it. It has to be
    // shown, because isVisible() on a scroll bar is false while its parent is hidden.
    std::unique_ptr<EditorBoardCanvas> makeCanvas(QSize size = QSize(1000, 700))
    {
        auto canvas = std::make_unique<EditorBoardCanvas>(holders, LabelBoard::Args{});
        canvas->resize(size);
        canvas->show();
        return canvas;
    }
    std::shared_ptr<EditorBoardHolders> holders = std::make_shared<EditorBoardHolders>();
};

TEST_F(EditorBoardCanvasTest, FitZoomLeavesTheBoardPaddingAroundTheLabel)
{
    holders->boardConstraints = QSizeF(1000, 700);
    // 100 pixels stay free on each side: 800 / 400 is 2 and 500 / 240 about 2.08, so the width
    // decides.
    EXPECT_DOUBLE_EQ(EditorBoardEX::fitScale(*holders, holders->boardConstraints), std::min(800.0 / 400, 500.0 / 240));
    EditorBoardEX::setNewZoomAnPosition(*holders);
    EXPECT_DOUBLE_EQ(holders->zoom->state(), 2);
    EXPECT_DOUBLE_EQ(holders->zoom->baseZoom, 2);
    // Centres the 1920 board in the viewport, giving (−460, −610). The zoom does not enter, since
    // the label is scaled about the board's centre.
    EXPECT_EQ(holders->position->lastState(), (BoardLTModel{(1000 - 1920) / 2.0, (700 - 1920) / 2.0}));
}

TEST_F(EditorBoardCanvasTest, AnAxisScrollsOnlyWhenLessThanFiftyPixelsAreLeft)
{
    // (W − 400 × zoom) / 2 against 50: zoom 2.25 leaves exactly 50, 2.2505 leaves 49.9.
    holders->boardConstraints = QSizeF(1000, 10000);
    EditorBoardEX::canDrag(*holders, 2.25);
    EXPECT_FALSE(holders->position->canDragX);
    EditorBoardEX::canDrag(*holders, 2.2505);
    EXPECT_TRUE(holders->position->canDragX);
    EXPECT_FALSE(holders->position->canDragY);
}

TEST_F(EditorBoardCanvasTest, ZoomAlwaysRecentresAndPinchMultipliesWithinTheRange)
{
    holders->zoom->baseZoom = 1;
    holders->position->centred = false;
    // Moved off centre on purpose, so the recentring by the zoom shows.
    holders->position->updateXY(-100, -300);
    EditorBoardEX::zoomTemplate(*holders, 2.5);
    EXPECT_EQ(holders->position->lastState(), (BoardLTModel{-460, -610}));
    EXPECT_TRUE(holders->position->canDragX);
    // The range reaches half the zoomed label to either side of the centre: 400 × 2.5 / 2 is 500.
    EXPECT_DOUBLE_EQ(holders->position->minX, -460 - 500);
    // Multiplies the current zoom by 1 + 0.1, so 2.5 becomes 2.75. The calls with 0 and 2 as last
    // argument leave it alone.
    EditorBoardEX::onPanZoom(*holders, 0.1, 1);
    EXPECT_DOUBLE_EQ(holders->zoom->state(), 2.75);
    EditorBoardEX::onPanZoom(*holders, 0.5, 0);
    EditorBoardEX::onPanZoom(*holders, 0.5, 2);
    EXPECT_DOUBLE_EQ(holders->zoom->state(), 2.75);
    EditorBoardEX::onPanZoom(*holders, 5, 1);
    EXPECT_DOUBLE_EQ(holders->zoom->state(), 3);  // the larger of base × 3 and 3
    // 3 × 0.01 would be 0.03, so the lower limit of 0.8 takes over.
    EditorBoardEX::onPanZoom(*holders, -0.99, 1);
    EXPECT_DOUBLE_EQ(holders->zoom->state(), 0.8);
}

TEST_F(EditorBoardCanvasTest, RulersLineUpWithTheLabelAndMarkTheOneSelectedElement)
{
    auto canvas = makeCanvas();
    holders->zoom->setState(1.5);
    const EditorBoardCanvas::RulerPlacement top = canvas->topRulerPlacement();
    // The label is 600 pixels wide at zoom 1.5, and the ruler is 40 longer than its scale.
    EXPECT_DOUBLE_EQ(top.length, 1.5 * 400 + 40);
    EXPECT_DOUBLE_EQ(top.model.unitRatio, 2.4);
    EXPECT_DOUBLE_EQ(top.model.scaleLength(), 600);
    // Centred over the label's centre at the canvas's centre while the board is centred.
    EXPECT_DOUBLE_EQ(top.box.center().x(), 500);
    EXPECT_DOUBLE_EQ(top.box.height(), 44);
    EXPECT_FALSE(top.model.ribbonPositionRect.has_value());
    const EditorBoardCanvas::RulerPlacement left = canvas->leftRulerPlacement();
    EXPECT_DOUBLE_EQ(left.length, 1.5 * 240 + 40);
    EXPECT_FALSE(left.model.textDrawDown);
    EXPECT_DOUBLE_EQ(left.box.center().y(), 350);

    // The label's corner lies at (760, 840) on the board, so the frame starts 40 dots in on both
    // axes, 60 pixels at zoom 1.5, and measures 120 × 60. The left ruler gets the sides swapped,
    // because its length runs along y.
    canvas->setSelectionFrame(QRectF(800, 880, 80, 40));
    EXPECT_EQ(canvas->topRulerPlacement().model.ribbonPositionRect, QRectF(60, 0, 120, 60));
    EXPECT_EQ(canvas->leftRulerPlacement().model.ribbonPositionRect, QRectF(60, 0, 60, 120));
    EXPECT_EQ(canvas->topRuler()->model().ribbonPositionRect, QRectF(60, 0, 120, 60));
    canvas->setSelectionFrame(std::nullopt);
    EXPECT_FALSE(canvas->topRuler()->model().ribbonPositionRect.has_value());
}

TEST_F(EditorBoardCanvasTest, FittingLabelShowsNoScrollBarsAndStaysCentredOnResize)
{
    auto canvas = makeCanvas();
    EditorBoardEX::zoomTemplate(*holders, 1);
    EXPECT_FALSE(canvas->horizontalBar()->isVisible());
    EXPECT_FALSE(canvas->verticalBar()->isVisible());
    canvas->resize(1200, 800);
    EXPECT_EQ(canvas->boardPoint(), QPointF((1200 - 1920) / 2.0, (800 - 1920) / 2.0));
    // The board's centre lands in the middle of the resized canvas. The extra 0.01 belongs to the
    // transform and has to be part of the expected point.
    EXPECT_EQ(canvas->labelBoard()->boardTransform().map(QPointF(960, 960)), QPointF(600.01, 400.01));
}

TEST_F(EditorBoardCanvasTest, ScrollModelsAndDragsFollowTheBoardPosition)
{
    auto canvas = makeCanvas();
    auto& position = *holders->position;
    position.canDragX = true;
    position.minX = -800;
    position.maxX = -300;
    position.centred = false;
    position.updateXY(-550.4, 0);
    // The bar counts from the lower bound: −550.4 + 800 is 249.6, cut to 249, within a length of
    // 500.
    EXPECT_EQ(canvas->horizontalModel(), (ScrollControllerModel{249, 500}));
    EXPECT_TRUE(canvas->horizontalBar()->isVisible());
    // A drag of the bar to 400 puts the board at −400.
    position.updateX(400 - 800);
    EXPECT_DOUBLE_EQ(position.lastState().x, -400);
}

// Each zoom gives the bars the range of that zoom: half the zoomed label either side of the
// centre, with the slider in the middle.
TEST_F(EditorBoardCanvasTest, ZoomGivesTheScrollBarsTheRangeOfTheNewZoom)
{
    auto canvas = makeCanvas();
    struct Case {
        double zoom;
        ScrollControllerModel horizontal;  // 400 dots wide, centred at x = −460
        ScrollControllerModel vertical;    // 240 dots high, centred at y = −610
    };
    // Recentring gives the same position at each zoom, so the bars must refresh on the range
    // alone. Going from 4 back to 3.5 covers a shrinking range as well.
    for (const Case& c : {Case{3, {600, 1200}, {360, 720}}, Case{4, {800, 1600}, {480, 960}}, Case{3.5, {700, 1400}, {420, 840}}}) {
        SCOPED_TRACE(c.zoom);
        EditorBoardEX::zoomTemplate(*holders, c.zoom);
        ASSERT_TRUE(canvas->horizontalBar()->isVisible());
        ASSERT_TRUE(canvas->verticalBar()->isVisible());
        EXPECT_EQ(canvas->horizontalBar()->slider().model(), c.horizontal);
        EXPECT_EQ(canvas->verticalBar()->slider().model(), c.vertical);
    }
}

TEST_F(EditorBoardCanvasTest, AltWheelMovesTheBoardTwentyAndStopsAtItsBounds)
{
    auto canvas = makeCanvas();
    auto& position = *holders->position;
    position.canDragY = true;
    position.minY = -600;
    position.maxY = -500;
    position.updateXY(0, -550);
    const auto wheel = [&](int dy) {
        QWheelEvent event(QPointF(500, 350), canvas->mapToGlobal(QPointF(500, 350)), QPoint(), QPoint(0, dy),
                          Qt::NoButton, Qt::AltModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas.get(), &event);
    };
    // Turned away from the user the wheel brings the label down, as a scroll up does.
    wheel(120);
    EXPECT_DOUBLE_EQ(position.lastState().y, -530);
    EXPECT_FALSE(position.centred);
    wheel(-120);
    wheel(-120);
    EXPECT_DOUBLE_EQ(position.lastState().y, -570);
    wheel(-120);  // −590 is inside, −610 would not be
    wheel(-120);
    // A step that would pass the bound is dropped whole, not shortened to end at −600.
    EXPECT_DOUBLE_EQ(position.lastState().y, -590);
}

} // namespace
