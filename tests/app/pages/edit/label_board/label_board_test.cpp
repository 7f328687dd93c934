#include "pages/edit/label_board/label_board.h"
#include "pages/edit/label_board/element_picture_cache.h"

#include "label_board/sample_elements.h"
#include "pages/edit/provider/board/drag_select_borad_vm.h"
#include "pages/edit/provider/board/edit_grid_label_show.h"
#include "pages/edit/provider/edit_template_save_view_model.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TemplateModel label(double w, double h)
{
    TemplateModel model;
    model.width = w;
    model.height = h;
    model.localUUID = QStringLiteral("label-board-test-") + QString::number(w) + QLatin1Char('x') + QString::number(h);
    return model;
}

class LabelBoardTest : public ::testing::Test {
protected:
    LabelBoardTest()
        : document(std::make_shared<EditTemplateViewModel>(label(50, 30)))
        , zoom(std::make_shared<EditorBoardZoom>(EditorBoardZoomKey{QStringLiteral("z"), 1}))
    {
        zoom->setState(1);
    }
    std::unique_ptr<LabelBoard> makeBoard(LabelBoard::Args args = {})
    {
        auto board = std::make_unique<LabelBoard>(document, zoom, std::move(args));
        board->resize(800, 600);
        // The label (760, 840, 400, 240) in the middle of the view.
        board->setBoardPosition(QPointF(400 - 960, 300 - 960));
        board->show();
        return board;
    }
    void drag(QWidget* widget, QPoint from, QPoint to)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        for (QPoint p : {from + (to - from) / 2, to}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(p), widget->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(widget, &move);
        }
        QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
    }

    std::shared_ptr<EditTemplateViewModel> document;
    std::shared_ptr<EditorBoardZoom> zoom;
};

TEST_F(LabelBoardTest, FiftyByThirtyLabelSitsCentredOnTheBoard)
{
    EXPECT_EQ(document->getLabelBgRect(), QRectF(760, 840, 400, 240));
    auto board = makeBoard();
    EXPECT_EQ(board->boardTransform().map(QPointF(960, 960)), QPointF(400.01, 300.01));
    zoom->setState(2);
    // Scaled about the board's centre: the label's corner moves out, the centre stays.
    EXPECT_EQ(board->boardTransform().map(QPointF(960, 960)), QPointF(400.01, 300.01));
    const QPointF corner = board->boardTransform().map(QPointF(760, 840));
    EXPECT_NEAR(corner.x(), 400.01 - 400, 1e-9);
    EXPECT_NEAR(corner.y(), 300.01 - 240, 1e-9);
}

TEST_F(LabelBoardTest, RubberBandSelectsWithItsRectangleAndCleansUp)
{
    QList<QRectF> asked;
    int cancels = 0;
    auto board = makeBoard({.hooks = {[&] { ++cancels; }, [&](const QRectF& r) { asked.append(r); }, {}}});
    // View (250, 200) is board (810, 860); view (350, 280) is board (910, 940).
    drag(board.get(), QPoint(250, 200), QPoint(350, 280));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_NEAR(asked[0].left(), 810 - 0.01, 1e-6);
    EXPECT_NEAR(asked[0].width(), 100, 1e-6);
    EXPECT_NEAR(asked[0].height(), 80, 1e-6);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(dragSelectBoradVMProvider().read()->getSelectArea(), std::nullopt);
}

TEST_F(LabelBoardTest, TapOnTheEmptyBoardCancelsAndPressOnAnElementIsLeftToIt)
{
    int cancels = 0;
    QList<QRectF> asked;
    auto board = makeBoard({.hooks = {[&] { ++cancels; }, [&](const QRectF& r) { asked.append(r); },
                                      [](const QPointF& p) { return p.x() < 800; }}});
    QTest::mouseClick(board.get(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(cancels, 1);
    drag(board.get(), QPoint(100, 300), QPoint(200, 350));  // starts on an element
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(LabelBoardTest, PinchReportsStartUpdatesAndEndAndNeverLeavesABand)
{
    QList<std::pair<double, int>> calls;
    auto board = makeBoard({.onPanZoom = [&](double v, int phase) { calls.append({v, phase}); }});
    const QPointingDevice* device = QPointingDevice::primaryPointingDevice();
    const auto send = [&](Qt::NativeGestureType type, double value) {
        QNativeGestureEvent event(type, device, 2, QPointF(300, 300), QPointF(300, 300), QPointF(300, 300), value,
                                  QPointF(), 0);
        QApplication::sendEvent(board.get(), &event);
    };
    send(Qt::BeginNativeGesture, 0);
    EXPECT_TRUE(dragSelectBoradVMProvider().read()->isPanZoom);
    send(Qt::ZoomNativeGesture, 0.1);
    send(Qt::ZoomNativeGesture, -0.05);
    send(Qt::EndNativeGesture, 0);
    EXPECT_FALSE(dragSelectBoradVMProvider().read()->isPanZoom);
    const QList<std::pair<double, int>> expected{{1.0, 0}, {0.1, 1}, {-0.05, 1}, {1.0, 2}};
    EXPECT_EQ(calls, expected);
}

TEST_F(LabelBoardTest, CaptureDrawsTheSameRoutineWithTheGridAndWithoutTheOutlineWhileSaving)
{
    auto board = makeBoard();
    auto element = std::make_shared<SampleElement>(0, SampleElement::Kind::Rect, QRectF(780, 860, 80, 40));
    board->setElements({element});
    const QImage plain = board->capture(1);
    ASSERT_EQ(plain.size(), QSize(400, 240));
    EXPECT_EQ(plain.pixelColor(200, 200).rgba(), QColor(Qt::white).rgba());
    // The rectangle's outline at its top-left inset by half its stroke.
    EXPECT_LT(plain.pixelColor(60, 21).red(), 100);

    state::Subscription grid = editGridLabelShowProvider().watch(document->getLocalUUID(), [](bool) {});
    editGridLabelShowProvider().read(document->getLocalUUID())->toggle();
    const QImage edit = board->capture(4, LabelBoardPainter::Mode::Edit);
    // A grid dot every 8 board pixels: at (8, 8) in board pixels, (32, 32) in the capture.
    const auto reddish = [&](int x, int y) {
        const QColor c = edit.pixelColor(x, y);
        return c.red() > 200 && c.green() < 230;
    };
    EXPECT_TRUE(reddish(31, 31) || reddish(32, 31) || reddish(31, 32) || reddish(32, 32));
    EXPECT_EQ(edit.pixelColor(48, 32).rgba(), QColor(Qt::white).rgba());
}

TEST_F(LabelBoardTest, RepaintAfterTheViewMovedDrawsNoElementAgain)
{
    auto board = makeBoard();
    board->setElements(sampleElements(40, QRectF(760, 840, 400, 240)));
    QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
    board->render(&target);
    const int first = board->pictureCache().drawCount();
    EXPECT_EQ(first, 40);
    board->setBoardPosition(board->boardPosition() + QPointF(15, -7));
    board->render(&target);
    EXPECT_EQ(board->pictureCache().drawCount(), first);
    zoom->setState(1.5);
    board->render(&target);
    EXPECT_GT(board->pictureCache().drawCount(), first);
}

} // namespace

namespace {

TEST_F(LabelBoardTest, GridDotsShowOnScreenWhileTheSwitchIsOn)
{
    auto board = makeBoard();
    zoom->setState(3);
    state::Subscription grid = editGridLabelShowProvider().watch(document->getLocalUUID(), [](bool) {});
    editGridLabelShowProvider().read(document->getLocalUUID())->toggle();
    QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    board->render(&target);
    // The label's centre (960, 960) is a dot: view (400.01, 300.01).
    int red = 0;
    for (int y = 298; y <= 302; ++y)
        for (int x = 398; x <= 402; ++x)
            red += target.pixelColor(x, y).green() < 200 && target.pixelColor(x, y).red() > 200;
    EXPECT_GT(red, 0);
}

} // namespace

TEST(ElementPictureCacheTurns, PicturesAreKeptInTheBoxTheyAreDrawnIn)
{
    // Only exact quarter turns turn an element; any other angle is drawn unturned, so its kept
    // picture must have the frame's own size (a 45-degree element was kept transposed).
    const struct {
        double rotation;
        QSize pixels;
    } cases[] = {{0, {100, 40}}, {45, {100, 40}}, {90, {40, 100}}, {180, {100, 40}}, {270, {40, 100}}, {-90, {40, 100}}};
    for (const auto& c : cases) {
        ElementPictureCache cache;
        const SampleElement element(1, SampleElement::Kind::Rect, QRectF(0, 0, 100, 40), c.rotation);
        EXPECT_EQ(cache.picture(element, 1).size(), c.pixels) << c.rotation;
        EXPECT_EQ(quarterTurns(c.rotation) % 2 == 1, c.pixels.width() == 40) << c.rotation;
    }
}
