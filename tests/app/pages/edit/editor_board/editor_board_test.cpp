#include "pages/edit/editor_board/editor_board.h"

#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "support/fake_clock.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

EditRibbonBaseModel shape(double x, double y, double w, double h)
{
    return ribbonTransformTool().makeBaseModel(
        QStringLiteral(R"({"x":%1,"y":%2,"width":%3,"height":%4,"rotation":0,"shape":5,"isLock":false})")
            .arg(x).arg(y).arg(w).arg(h),
        9);
}

// A 50 × 30 mm label with a text and a shape, opened through the workspace.
class EditorBoardTest : public ::testing::Test {
protected:
    EditorBoardTest()
    {
        tabs.homeSize = [] { return QSizeF(1400, 900); };
        tabs.showHome = [](bool) {};
        TemplateModel d = makeTemplateModel(QStringLiteral("board"));
        d.width = 50;
        d.height = 30;
        d.rotation = 0;
        d.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(
            {ribbonTransformTool().makeBaseModel(QStringLiteral(R"({"x":2,"y":2,"width":30,"height":8,"content":"Hello"})"), 1),
             shape(5, 14, 20, 10)});
        tabs.addEditorModel(d);
        clock.advance(1000);
        model = tabs.boards().back();
        board = std::make_unique<EditorBoard>(model);
        board->resize(1400, 900);
        board->show();
        QCoreApplication::processEvents();
    }
    ~EditorBoardTest() override
    {
        board.reset();
        tabs.closeEditoBoard(model->templateModel().localUUID);
        clock.advance(1000);
    }
    QList<std::shared_ptr<const LabelBoardElement>> drawn() const { return board->canvas()->labelBoard()->scene().elements; }

    FakeClock clock;
    EditAllEditorBoardViewModel tabs;
    std::shared_ptr<EditorBoardModel> model;
    std::unique_ptr<EditorBoard> board;
};

TEST_F(EditorBoardTest, ActsOnTheHoldersOfItsTab)
{
    EditorBoardHolders& holders = board->holders();
    EXPECT_EQ(holders.document, model->templateViewModelProvider);
    EXPECT_EQ(holders.zoom, model->boardZoomProvider);
    EXPECT_EQ(holders.position, model->boardPisitionProvider);
    // The canvas takes what the bars leave; the fit and position rules use its size.
    EXPECT_EQ(holders.boardConstraints, QSizeF(board->canvas()->size()));
    EXPECT_LT(board->canvas()->width(), 1400);
    EXPECT_LT(board->canvas()->height(), 900);
}

TEST_F(EditorBoardTest, OpensAtTheFitZoomWithTheLabelCentred)
{
    LabelBoard* labelBoard = board->canvas()->labelBoard();
    EXPECT_DOUBLE_EQ(labelBoard->scene().zoom, model->templateViewModelProvider->getLabelScaleZoomInBoard().scale);
    const QRectF label = labelBoard->boardTransform().mapRect(model->templateViewModelProvider->getLabelBgRect());
    const QPointF centre = QRectF(board->canvas()->rect()).center();
    EXPECT_NEAR(label.center().x(), centre.x(), 1);
    EXPECT_NEAR(label.center().y(), centre.y(), 1);
}

TEST_F(EditorBoardTest, DrawsTheViewsOfTheElementList)
{
    const EditRibbonViews views = model->allRibbonProvider->getLastState();
    const auto elements = drawn();
    ASSERT_EQ(views.size(), 2);
    ASSERT_EQ(elements.size(), 2);
    for (int i = 0; i < views.size(); ++i) {
        auto element = std::dynamic_pointer_cast<const RibbonBoardElement>(elements.at(i));
        ASSERT_TRUE(element);
        EXPECT_EQ(element->view(), views.at(i));
        EXPECT_EQ(element->frame(), EditRibbonLocationModelRect::getRect(views.at(i)->refreshLocaltionState()));
    }
    // 8 dots a millimetre from the label's top left.
    const QRectF label = model->templateViewModelProvider->getLabelBgRect();
    EXPECT_EQ(elements.at(1)->frame(), QRectF(label.x() + 40, label.y() + 112, 160, 80));

    // An added element shows, a deleted one goes.
    model->allRibbonProvider->addNewRibbon({shape(30, 2, 10, 10)});
    clock.advance(200);
    ASSERT_EQ(drawn().size(), 3);
    model->allRibbonProvider->deleteRibbon({elements.at(0)->tag()});
    clock.advance(200);
    ASSERT_EQ(drawn().size(), 2);
    EXPECT_EQ(drawn().at(0), elements.at(1)); // the kept view keeps its board element
}

TEST_F(EditorBoardTest, ZoomAndPositionFollowTheHolders)
{
    EditorBoardHolders& holders = board->holders();
    LabelBoard* labelBoard = board->canvas()->labelBoard();
    EditorBoardEX::zoomTemplate(holders, holders.zoom->maxZoom());
    EXPECT_DOUBLE_EQ(labelBoard->scene().zoom, holders.zoom->maxZoom());
    ASSERT_TRUE(holders.position->canDragX);
    EXPECT_TRUE(board->canvas()->horizontalBar()->isVisible());

    // Moved off centre by the scroll bar: the board follows the position.
    const BoardLTModel start = holders.position->lastState();
    EditorBoardEX::labelDragY(holders, start.y - 30);
    EXPECT_DOUBLE_EQ(labelBoard->boardPosition().y(), holders.position->lastState().y);
    EXPECT_DOUBLE_EQ(labelBoard->boardPosition().y(), start.y - 30);
}

TEST_F(EditorBoardTest, TheRulersMarkOneSelectedElement)
{
    auto list = model->allRibbonProvider;
    list->updateTapRibbonUI({list->getLastState().at(1)});
    EXPECT_TRUE(board->canvas()->topRulerPlacement().model.ribbonPositionRect.has_value());
    list->updateTapRibbonUI(list->getLastState());
    EXPECT_FALSE(board->canvas()->topRulerPlacement().model.ribbonPositionRect.has_value());
}

} // namespace
