/*
 * Drives an editor board through the state its tab shares with it and checks what the canvas then
 * shows. The fixture opens a label with two elements; the tests change the element list,
 * selection, zoom or position and read the label board's scene, its transform or a capture. Added
 * and deleted elements are read only after the fake clock has advanced, while zoom, position and
 * selection are read at once. The picture tests enter through the board's own call for new images,
 * with the crop dialog and the label's folder replaced by functions of the test.
 */
#include "pages/edit/editor_board/editor_board.h"

#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "support/editor_board_fixture.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each arg call fills the lowest-numbered marker left, so the calls must stay in the order x, y,
// width, height.
EditRibbonBaseModel shape(double x, double y, double w, double h)
{
    return ribbonTransformTool().makeBaseModel(
        QStringLiteral(R"({"x":%1,"y":%2,"width":%3,"height":%4,"rotation":0,"shape":5,"isLock":false})")
            .arg(x).arg(y).arg(w).arg(h),
        9);
}

// A 50 × 30 mm label with a text and a shape, opened through the workspace.
class EditorBoardTest : public EditorBoardFixture {
protected:
    // The text comes first and the shape second; the tests address them as positions 0 and 1.
    EditorBoardTest()
    {
        open(boardLabel(QStringLiteral("board"), 50, 30,
                        {ribbonTransformTool().makeBaseModel(QStringLiteral(R"({"x":2,"y":2,"width":30,"height":8,"content":"Hello"})"), 1),
                         shape(5, 14, 20, 10)}),
             QSize(1400, 900));
    }
    // Returns a list of shared pointers, so elements taken before a deletion stay valid for
    // comparison afterwards.
    QList<std::shared_ptr<const LabelBoardElement>> drawn() const { return board->canvas()->labelBoard()->scene().elements; }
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
    // The fit of the canvas the label is shown in, which also anchors the zoom range.
    const double fit = EditorBoardEX::fitScale(board->holders(), QSizeF(board->canvas()->size()));
    EXPECT_DOUBLE_EQ(labelBoard->scene().zoom, fit);
    EXPECT_DOUBLE_EQ(model->boardZoomProvider->baseZoom, fit);
    // Maps the label's rectangle from its own dots to canvas pixels, so its centre can be compared
    // with the canvas's to within a pixel.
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
        // Compares pointers: the board must draw the very view held by the list, not an equal one.
        EXPECT_EQ(element->view(), views.at(i));
        EXPECT_EQ(element->frame(), EditRibbonLocationModelRect::getRect(views.at(i)->refreshLocaltionState()));
    }
    // 8 dots a millimetre from the label's top left.
    const QRectF label = model->templateViewModelProvider->getLabelBgRect();
    // The shape's 5, 14, 20 and 10 mm times 8 give 40, 112, 160 and 80 dots.
    EXPECT_EQ(elements.at(1)->frame(), QRectF(label.x() + 40, label.y() + 112, 160, 80));

    // An added element shows, a deleted one goes.
    model->allRibbonProvider->addNewRibbon({shape(30, 2, 10, 10)});
    // The scene takes up a changed element list after a delay, so the clock has to move before it
    // is read.
    clock.advance(200);
    ASSERT_EQ(drawn().size(), 3);
    model->allRibbonProvider->deleteRibbon({elements.at(0)->tag()});
    clock.advance(200);
    ASSERT_EQ(drawn().size(), 2);
    EXPECT_EQ(drawn().at(0), elements.at(1)); // the kept view keeps its board element
}

TEST_F(EditorBoardTest, TheCaptureDrawsTheElements)
{
    // The shape's box lies 40 to 200 dots across and 112 to 192 down the label.
    const QImage picture = board->canvas()->labelBoard()->capture(1);
    // At scale 1 a dot is a pixel: 50 × 8 by 30 × 8.
    ASSERT_EQ(picture.size(), QSize(400, 240));
    // Row 150 crosses the box's left side at x 40, while x 30 lies outside it.
    EXPECT_NE(picture.pixel(40, 150), picture.pixel(30, 150));
    // A point well inside matches the one outside, so the shape is drawn as an outline without a
    // fill.
    EXPECT_EQ(picture.pixel(100, 150), picture.pixel(30, 150));
}

TEST_F(EditorBoardTest, ZoomAndPositionFollowTheHolders)
{
    EditorBoardHolders& holders = board->holders();
    LabelBoard* labelBoard = board->canvas()->labelBoard();
    EditorBoardEX::zoomTemplate(holders, holders.zoom->maxZoom());
    EXPECT_DOUBLE_EQ(labelBoard->scene().zoom, holders.zoom->maxZoom());
    // At the largest zoom the label must be draggable sideways, or the scroll bar would have no
    // reason to show.
    ASSERT_TRUE(holders.position->canDragX);
    EXPECT_TRUE(board->canvas()->horizontalBar()->isVisible());

    // Moved off centre by the scroll bar: the board follows the position.
    const BoardLTModel start = holders.position->lastState();
    EditorBoardEX::labelDragY(holders, start.y - 30);
    EXPECT_DOUBLE_EQ(labelBoard->boardPosition().y(), holders.position->lastState().y);
    // The drag takes the new y itself, not a distance. Getting exactly 30 less also shows that no
    // limit cut the move short.
    EXPECT_DOUBLE_EQ(labelBoard->boardPosition().y(), start.y - 30);
}

TEST_F(EditorBoardTest, TheRulersMarkOneSelectedElement)
{
    auto list = model->allRibbonProvider;
    list->updateTapRibbonUI({list->getLastState().at(1)});
    EXPECT_TRUE(board->canvas()->topRulerPlacement().model.ribbonPositionRect.has_value());
    // With both elements selected there is no single one to mark, so the ruler drops its
    // rectangle.
    list->updateTapRibbonUI(list->getLastState());
    EXPECT_FALSE(board->canvas()->topRulerPlacement().model.ribbonPositionRect.has_value());
}

// Throws if the view holds another kind of element, which fails the calling test.
ImageRibbonModel imageOf(const std::shared_ptr<EditRibbonBaseWidget>& view)
{
    return std::get<ImageRibbonModel>(view->ribbonViewModel->getLastState());
}

TEST_F(EditorBoardTest, AWebPictureIsAddedAtOnceAtTheDefaultFrame)
{
    bool cropped = false;
    // Only records the call and never answers, so an image that waited for the dialog would not be
    // added at all.
    board->cropPicture = [&](const QString&, const QSizeF&, EditorBoardImage::CropAnswer) { cropped = true; };
    board->newImage(QStringLiteral("https://127.0.0.1/p.png"), QSizeF(300, 200), false);
    clock.advance(200);
    const EditRibbonViews views = model->allRibbonProvider->getLastState();
    ASSERT_EQ(views.size(), 3);
    const ImageRibbonModel image = imageOf(views.back());
    EXPECT_EQ(image.imageSrc, QStringLiteral("https://127.0.0.1/p.png"));
    // 141.3 / 203 × 25.4 gives 17.68 mm, and 94.2 gives 11.79 in the same way; the picture's 3 to
    // 2 aspect is kept.
    EXPECT_NEAR(image.width, 17.68, 0.005);  // 141.3 board pixels
    EXPECT_NEAR(image.height, 11.79, 0.005); // 94.2
    EXPECT_FALSE(cropped);
    EXPECT_EQ(drawn().size(), 3);
}

TEST_F(EditorBoardTest, ALocalPictureIsCopiedAndAddedAsTheCropDialogAnswers)
{
    QTemporaryDir dir;
    const QString picked = dir.filePath(QStringLiteral("picked.png"));
    QImage(300, 200, QImage::Format_ARGB32).save(picked, "PNG");
    const QString folder = dir.filePath(QStringLiteral("label"));
    board->labelFolder = [&] { return folder; };
    struct Case {
        const char* name;
        std::optional<double> ratio; // none: kept uncropped
        QSizeF pixels;
    };
    // The aspect is width over height, and the result stays within 141.3 by 94.2. Aspect 2 is
    // wider than the picture's 1.5, so the width stays and the height becomes 141.3 / 2 = 70.65;
    // aspect 0.5 is narrower, so the height stays and the width becomes 94.2 × 0.5 = 47.1.
    const Case cases[] = {
        {"kept uncropped: the default frame", std::nullopt, QSizeF(141.3, 94.2)},
        {"cropped to aspect 2: the default width", 2.0, QSizeF(141.3, 70.65)},
        {"cropped to aspect 0.5: the default height", 0.5, QSizeF(47.1, 94.2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString offered;
        // Answers within the call. An empty answer means the copy is kept uncropped, not that the
        // picture is given up.
        board->cropPicture = [&](const QString& copy, const QSizeF&, EditorBoardImage::CropAnswer answer) {
            offered = copy;
            answer(c.ratio ? std::optional<EditorBoardImage::Cropped>({copy, *c.ratio}) : std::nullopt);
        };
        board->newImage(picked, QSizeF(300, 200), true);
        clock.advance(200);
        // The dialog must be offered the copy in the label's folder, not the picked file, and the
        // element must then refer to that copy.
        EXPECT_TRUE(offered.startsWith(folder));
        // Each case adds one more image to the same label, and the newest is last.
        const ImageRibbonModel image = imageOf(model->allRibbonProvider->getLastState().back());
        EXPECT_EQ(image.imageSrc, offered);
        EXPECT_NEAR(image.width, c.pixels.width() / 203 * 25.4, 1e-6);
        EXPECT_NEAR(image.height, c.pixels.height() / 203 * 25.4, 1e-6);
    }
}

TEST_F(EditorBoardTest, APictureThatCannotBeCopiedAddsNothing)
{
    QTemporaryDir dir;
    // The name ends like a picture's but the content is text, so the refusal has to come from
    // reading the file. The second call covers a path with no file behind it.
    const QString notAPicture = dir.filePath(QStringLiteral("notes.png"));
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    board->labelFolder = [&] { return dir.filePath(QStringLiteral("label")); };
    bool offered = false;
    board->cropPicture = [&](const QString&, const QSizeF&, EditorBoardImage::CropAnswer) { offered = true; };
    board->newImage(notAPicture, QSizeF(30, 20), true);
    board->newImage(dir.filePath(QStringLiteral("missing.png")), QSizeF(30, 20), true);
    clock.advance(200);
    EXPECT_FALSE(offered);
    // Still the text and the shape the label opened with.
    EXPECT_EQ(model->allRibbonProvider->getLastState().size(), 2);
}

} // namespace
