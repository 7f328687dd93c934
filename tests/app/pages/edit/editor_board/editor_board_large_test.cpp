// Labels with many elements on the real board: a drag, an arrow key and an undo move every
// selected element's outline, drawn by the board, and its frame with it; only the element under
// the pointer has a live frame, in view as the view scrolls, and it takes the click.
#include "editor_board/large_label.h"

#include "keyboard/keyboard_focus.h"
#include "l10n/localize.h"
#include "manager/screen/layout_constants.h"
#include "pages/edit/editor_board/editor_board_commands.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/editor_board/element_frame_paint.h"
#include "pages/edit/models/ribbon/shape_ribbon_model.h"
#include "pages/edit/provider/edit_double_tap_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_combined_watch.h"
#include "pages/edit/provider/ribbon/ribbon_localtion_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using GesDragDotRules::DragDot;

// The resident memory of this process, in MiB (Linux).
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Frames that left the view go, as the running event loop would delete them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Drags `frame` from its centre by `by` in `steps` equal moves, as a hand on the mouse does.
void dragFromCentre(LargeLabel& label, QWidget* frame, QPoint by, int steps)
{
    const QPoint start = frame->mapToGlobal(frame->rect().center());
    QTest::mousePress(frame, Qt::LeftButton, {}, frame->rect().center());
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(frame, frame->mapFromGlobal(start + by * i / steps));
        settle();
    }
    QTest::mouseRelease(frame, Qt::LeftButton, {}, frame->mapFromGlobal(start + by));
    label.clock.advance(0);
    settle();
}

class LargeBoardTest : public ::testing::Test {
protected:
    LargeBoardTest()
    {
        Localize::load(LocaleId("en"));
        RibbonViewModels::registerAll();
        keyboardOnControlProvider().read()->set(false);
    }

    static LabelBoard* labelBoard(LargeLabel& label) { return label.board->canvas()->labelBoard(); }
    // Where the frame of `view` belongs on the label board now.
    static QRect expectedGeometry(LargeLabel& label, const std::shared_ptr<EditRibbonBaseWidget>& view)
    {
        const double zoom = label.model->boardZoomProvider->state();
        const QRectF box = EditRibbonLocaltionWidget::frameBox(view->localtionViewModel()->getLastState(),
                                                               view->ribbonCombinedProvider->state(), QRectF(), zoom,
                                                               kBoardPointsize());
        const QRectF onScreen = labelBoard(label)->boardTransform().mapRect(box);
        return QRect(qRound(onScreen.left()), qRound(onScreen.top()), qRound(onScreen.width()), qRound(onScreen.height()));
    }
    // Whether the board shows the selection of `view` in `picture` (a grab of the board): the
    // blue ring of its top-left handle where the element is now (on a dense label the handles
    // cover the outline).
    static bool outlined(LargeLabel& label, const QImage& picture, const std::shared_ptr<EditRibbonBaseWidget>& view)
    {
        const QRect square =
            ElementFramePaint::handleSquare(DragDot::LT, QRectF(expectedGeometry(label, view)), kBoardPointsize()).toRect();
        const QPoint ring = square.center() - QPoint(square.width() / 5, 0);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const QPoint at = ring + QPoint(dx, dy);
                if (!picture.rect().contains(at))
                    continue;
                const QColor c = picture.pixelColor(at);
                if (c.blue() > c.red() + 60)
                    return true;
            }
        }
        return false;
    }
    // Every selected element in view shows its selection where its element is, and the frame it gets
    // under the pointer lies there too.
    static void expectFramesFollow(LargeLabel& label)
    {
        const QImage picture = labelBoard(label)->grab().toImage();
        int checked = 0;
        for (const auto& view : label.selectedViews()) {
            EXPECT_TRUE(outlined(label, picture, view)) << view->tag();
            ++checked;
        }
        EXPECT_GT(checked, 0);
        for (const auto& view : {label.selectedViews().front(), label.selectedViews().back()}) {
            EditRibbonLocaltionWidget* frame = label.board->frameOf(view->ribbonUUID);
            ASSERT_TRUE(frame) << view->tag();
            EXPECT_EQ(frame->geometry(), expectedGeometry(label, view)) << view->tag();
        }
        EXPECT_EQ(label.board->frameCount(), 1);
    }
    static QList<QPointF> origins(const EditRibbonViews& views)
    {
        QList<QPointF> points;
        for (const auto& view : views) {
            const EditRibbonLocationModel f = view->localtionViewModel()->getLastState();
            points.append(QPointF(f.x, f.y));
        }
        return points;
    }
};

TEST_F(LargeBoardTest, ADragWithManySelectedMovesEveryFrameToItsElement)
{
    LargeLabel label(600);
    label.select(200);
    settle();
    const EditRibbonViews selected = label.selectedViews();
    ASSERT_EQ(selected.size(), 200);
    const QList<QPointF> before = origins(selected);
    const double zoom = label.model->boardZoomProvider->state();

    EditRibbonLocaltionWidget* frame = label.board->frameOf(selected.at(3)->ribbonUUID);
    ASSERT_TRUE(frame);
    dragFromCentre(label, frame, QPoint(40, 30), 5);

    // The first step is taken at the drag distance, so the elements moved the whole way less nothing.
    const QList<QPointF> after = origins(selected);
    for (int i = 0; i < selected.size(); ++i) {
        EXPECT_NEAR(after.at(i).x() - before.at(i).x(), 40 / zoom, 1e-6);
        EXPECT_NEAR(after.at(i).y() - before.at(i).y(), 30 / zoom, 1e-6);
    }
    expectFramesFollow(label);
    EXPECT_EQ(label.model->tapRibbonProvider->getTapRibbosTags().size(), 200);
}

// The parts of a widget's paints, as the event loop asks for them.
class PaintedParts : public QObject {
public:
    explicit PaintedParts(QWidget* widget) { widget->installEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

qint64 area(const QRegion& region)
{
    qint64 pixels = 0;
    for (const QRect& part : region)
        pixels += qint64(part.width()) * part.height();
    return pixels;
}

// How many pixels of the board the window shows apart from a fresh paint of the whole board.
int pixelsShownApartFromAFreshPaint(LargeLabel& label)
{
    LabelBoard* board = label.board->canvas()->labelBoard();
    const QPoint at = board->mapTo(label.window.get(), QPoint());
    const QImage shown = label.window->screen()
                             ->grabWindow(label.window->winId(), at.x(), at.y(), board->width(), board->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage fresh = label.window->grab(QRect(at, board->size())).toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != fresh.size())
        return shown.width() * shown.height();
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != fresh.pixel(x, y);
    return differing;
}

// A drag paints the board again only around the moved elements: what the window shows after it
// is what a fresh paint of the whole board shows, with no outline, handle or highlight left
// behind and no element drawn apart from its neighbours.
TEST_F(LargeBoardTest, ADragLeavesNoTrailOnTheShownBoard)
{
    struct Case {
        const char* name;
        bool guides;   // the alignment guides and the highlights of the aligned elements
        int selected;  // spread over the board
        bool oneSmall; // each step paints only a small part of the board
    };
    for (const Case& c : {Case{"one moved", false, 1, true}, Case{"seven moved", false, 7, false},
                          Case{"one moved along the guides", true, 1, false}}) {
        SCOPED_TRACE(c.name);
        LargeLabel label(600);
        label.board->commands().guides()->openAlign(c.guides);
        label.select(c.selected);
        settle();
        const EditRibbonViews selected = label.selectedViews();
        EditRibbonLocaltionWidget* frame = label.board->frameOf(selected.at(selected.size() / 2)->ribbonUUID);
        ASSERT_TRUE(frame);
        const QList<QPointF> before = origins(selected);
        LabelBoard* board = labelBoard(label);
        PaintedParts painted(board);
        dragFromCentre(label, frame, QPoint(40, 30), 5);
        ASSERT_NE(origins(selected), before);
        ASSERT_FALSE(painted.regions.isEmpty());
        if (c.oneSmall)
            for (const QRegion& region : std::as_const(painted.regions))
                EXPECT_LT(area(region), qint64(board->width()) * board->height() / 10);

        EXPECT_EQ(pixelsShownApartFromAFreshPaint(label), 0);
    }
}

// An undo that puts moved elements back draws no element's picture again, paints the board only
// around them and leaves it as a fresh paint shows it; a changed record is drawn anew.
TEST_F(LargeBoardTest, AnUndoThatPutsElementsBackKeepsTheirPicturesAndLeavesNoTrail)
{
    LargeLabel label(600);
    label.select(1);
    settle();
    const EditRibbonViews selected = label.selectedViews();
    const QList<QPointF> before = origins(selected);
    QWidget* keys = label.board->commands().listener();
    // Two steps, and the undo of the second: the records the elements hold now say where the
    // first step left them.
    for (int step = 0; step < 2; ++step) {
        QTest::keyClick(keys, Qt::Key_Right);
        label.clock.advance(200);
    }
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    label.clock.advance(100);
    label.list().updateTapRibbonUI(selected);
    settle();
    ASSERT_NE(origins(selected), before);

    LabelBoard* board = labelBoard(label);
    const int drawn = board->pictureCache().drawCount();
    PaintedParts painted(board);
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    label.clock.advance(100);
    settle();
    EXPECT_EQ(origins(selected), before);
    EXPECT_EQ(board->pictureCache().drawCount(), drawn);
    ASSERT_FALSE(painted.regions.isEmpty());
    for (const QRegion& region : std::as_const(painted.regions))
        EXPECT_LT(area(region), qint64(board->width()) * board->height() / 10);
    EXPECT_EQ(pixelsShownApartFromAFreshPaint(label), 0);

    const auto& view = selected.front();
    RibbonModel filled = view->ribbonViewModel->getLastState();
    std::get<ShapeRibbonModel>(filled).isFilled = !std::get<ShapeRibbonModel>(filled).isFilled;
    view->updateContent(filled);
    settle();
    EXPECT_EQ(board->pictureCache().drawCount(), drawn + 1);
    EXPECT_EQ(pixelsShownApartFromAFreshPaint(label), 0);
}

// Each element's kept picture is whole device pixels, a little larger than its frame: copied at
// its own size, no element loses the right or bottom stroke of its outline, wherever the steps
// leave it.
TEST_F(LargeBoardTest, MovedElementsKeepEveryEdgeOfTheirOutline)
{
    LargeLabel label(600);
    LabelBoard* board = labelBoard(label);
    const QTransform transform = board->boardTransform();
    const auto dark = [](const QImage& picture, int x, int y) {
        return picture.rect().contains(x, y) && qGray(picture.pixel(x, y)) < 128;
    };
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        label.select(600);
        QTest::keyClick(label.board->commands().listener(), Qt::Key_Right);
        label.clock.advance(200);
        label.list().clearSelection();
        settle();
        const QImage picture = board->grab().toImage();
        int missing = 0;
        for (const auto& view : label.list().getLastState()) {
            const EditRibbonLocationModel f = view->localtionViewModel()->getLastState();
            const QRectF shown = transform.mapRect(QRectF(f.x, f.y, f.width, f.height));
            const int y = qRound(shown.center().y());
            const int x = qRound(shown.center().x());
            bool left = false;
            bool right = false;
            for (int dx = -2; dx <= 2; ++dx) {
                left = left || dark(picture, int(std::floor(shown.left())) + dx, y);
                right = right || dark(picture, int(std::floor(shown.right())) + dx, y);
            }
            const bool inside = !dark(picture, x, y);
            missing += !(left && right && inside);
        }
        EXPECT_EQ(missing, 0);
    }
}

TEST_F(LargeBoardTest, AnArrowKeyAndItsUndoPlaceEverySelectedFrame)
{
    LargeLabel label(1000);
    label.select(300);
    settle();
    const EditRibbonViews selected = label.selectedViews();
    const QList<QPointF> before = origins(selected);
    QWidget* keys = label.board->commands().listener();

    QTest::keyClick(keys, Qt::Key_Right);
    settle();
    const QList<QPointF> moved = origins(selected);
    for (int i = 0; i < selected.size(); ++i)
        EXPECT_DOUBLE_EQ(moved.at(i).x(), before.at(i).x() + 5);
    expectFramesFollow(label);
    label.clock.advance(200);

    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    label.clock.advance(100);
    settle();
    const EditRibbonViews views = label.list().getAllRibbonWidget([&] {
        QList<int> tags;
        for (const auto& view : selected)
            tags.append(view->tag());
        return tags;
    }());
    ASSERT_EQ(views.size(), selected.size());
    EXPECT_EQ(origins(views), before);
    label.list().updateTapRibbonUI(views);
    settle();
    expectFramesFollow(label);
}

TEST_F(LargeBoardTest, AnElementScrolledIntoViewGetsItsFrameWhereItShows)
{
    LargeLabel label(2000, 300, 200);
    EditorBoardHolders& holders = label.board->holders();
    EditorBoardEX::zoomTemplate(holders, holders.zoom->state() * 4);
    settle();
    // Nothing selected, the pointer elsewhere: no frame lives.
    EXPECT_EQ(label.board->frameCount(), 0);
    // The last element lies in the bottom-right corner, out of view.
    const auto last = label.list().getLastState().back();
    EXPECT_FALSE(label.board->frameOf(last->ribbonUUID));

    // Scrolled right, then down, as the scroll bars do, until its middle shows (the bars stop at
    // the label's edge); on the way, whenever it shows, it has its frame.
    const QRect canvas = label.board->canvas()->rect();
    for (int i = 0; i < 400 && !canvas.contains(expectedGeometry(label, last).center()); ++i) {
        const BoardLTModel at = holders.position->lastState();
        const QPoint centre = expectedGeometry(label, last).center();
        holders.position->centred = false;
        if (centre.x() > canvas.right())
            holders.position->updateX(at.x - std::min(40, centre.x() - canvas.right()));
        else if (centre.y() > canvas.bottom())
            EditorBoardEX::labelDragY(holders, at.y - std::min(40, centre.y() - canvas.bottom()));
        else
            break;
        settle();
        if (expectedGeometry(label, last).intersects(canvas))
            EXPECT_TRUE(label.board->frameOf(last->ribbonUUID)) << i;
    }
    ASSERT_TRUE(canvas.contains(expectedGeometry(label, last).center()));
    EditRibbonLocaltionWidget* frame = label.board->frameOf(last->ribbonUUID);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->geometry(), expectedGeometry(label, last));
    EXPECT_TRUE(frame->geometry().intersects(canvas));
    EXPECT_FALSE(label.board->frameOf(label.list().getLastState().front()->ribbonUUID));
    EXPECT_EQ(label.board->frameCount(), 1);

    // A click on it selects it, as on any frame.
    QTest::mouseClick(frame, Qt::LeftButton, {}, frame->rect().center());
    EXPECT_EQ(label.model->tapRibbonProvider->getTapRibbosTags(), QList<int>({last->tag()}));
}

TEST_F(LargeBoardTest, TheElementUnderThePointerGetsTheOnlyFrame)
{
    LargeLabel label(4500);
    settle();
    EXPECT_EQ(label.board->frameCount(), 0);
    const auto view = label.list().getLastState().at(1500);
    LabelBoard* board = labelBoard(label);
    const QPoint over = expectedGeometry(label, view).center();
    QTest::mouseMove(board, over);
    settle();
    EditRibbonLocaltionWidget* frame = label.board->frameOf(view->ribbonUUID);
    ASSERT_TRUE(frame);
    EXPECT_EQ(label.board->frameCount(), 1);
    EXPECT_EQ(board->childAt(over), frame);

    // Select it with a click; it shows its handles; a drag moves it; its menu opens.
    QTest::mouseClick(frame, Qt::LeftButton, {}, frame->mapFrom(board, over));
    label.clock.advance(300);
    settle();
    EXPECT_EQ(label.model->tapRibbonProvider->getTapRibbosTags(), QList<int>({view->tag()}));
    EXPECT_EQ(frame->handleLayer().shownHandles().size(), 8);

    const EditRibbonLocationModel before = view->localtionViewModel()->getLastState();
    dragFromCentre(label, frame, QPoint(40, 0), 4);
    const double zoom = label.model->boardZoomProvider->state();
    EXPECT_NEAR(view->localtionViewModel()->getLastState().x - before.x, 40 / zoom, 1e-6);
    EXPECT_EQ(label.board->frameOf(view->ribbonUUID), frame);
    EXPECT_EQ(frame->geometry(), expectedGeometry(label, view));

    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, frame->rect().center(), frame->mapToGlobal(frame->rect().center()));
    QApplication::sendEvent(frame, &menuEvent);
    ASSERT_TRUE(frame->contextMenu());
    EXPECT_EQ(frame->contextMenu()->actions().size(), 5);
    frame->contextMenu()->close();

    // The pointer moved on to another element: that one gets the frame; the selected one is
    // outlined by the board.
    const auto other = label.list().getLastState().at(10);
    QTest::mouseMove(board, expectedGeometry(label, other).center());
    settle();
    EXPECT_EQ(label.board->frameCount(), 1);
    EXPECT_EQ(board->childAt(expectedGeometry(label, other).center()), label.board->frameOf(other->ribbonUUID));
    EXPECT_TRUE(outlined(label, board->grab().toImage(), view));
}

TEST_F(LargeBoardTest, APressWhereThePointerCameWithoutMovingSelectsAndDragsTheElement)
{
    // After a scroll the pointer rests over an element it never moved onto: the first press is
    // still the element's.
    LargeLabel label(600);
    settle();
    LabelBoard* board = labelBoard(label);
    const auto view = label.list().getLastState().at(42);
    const QPoint over = expectedGeometry(label, view).center();
    ASSERT_FALSE(board->childAt(over));
    const EditRibbonLocationModel before = view->localtionViewModel()->getLastState();
    QTest::mousePress(board, Qt::LeftButton, {}, over);
    for (int i = 1; i <= 4; ++i) {
        QTest::mouseMove(board, over + QPoint(10 * i, 0));
        settle();
    }
    QTest::mouseRelease(board, Qt::LeftButton, {}, over + QPoint(40, 0));
    label.clock.advance(300);
    settle();
    EXPECT_EQ(label.model->tapRibbonProvider->getTapRibbosTags(), QList<int>({view->tag()}));
    EXPECT_NEAR(view->localtionViewModel()->getLastState().x - before.x, 40 / label.model->boardZoomProvider->state(), 1e-6);
    EXPECT_EQ(label.model->tapRibbonProvider->getTapRibbosTags().size(), 1);
}

TEST_F(LargeBoardTest, OverlappingElementsTheTopmostUnderThePointerTakesTheClick)
{
    // Two elements overlap; the pointer comes onto the lower one first, then moves inside its
    // frame onto the part the upper one covers.
    LargeLabel label(4);
    settle();
    const EditRibbonViews views = label.list().getLastState();
    const auto lower = views.at(0);
    const auto upper = views.at(1);
    EditRibbonLocationModel moved = lower->localtionViewModel()->getLastState();
    moved.x += moved.width / 2;
    upper->localtionViewModel()->setState(moved);
    settle();
    LabelBoard* board = labelBoard(label);
    const QRect lowerBox = expectedGeometry(label, lower);
    QTest::mouseMove(board, QPoint(lowerBox.left() + lowerBox.width() / 6, lowerBox.center().y()));
    settle();
    EditRibbonLocaltionWidget* lowerFrame = label.board->frameOf(lower->ribbonUUID);
    ASSERT_TRUE(lowerFrame);
    const QPoint shared = expectedGeometry(label, upper).center() - QPoint(expectedGeometry(label, upper).width() / 4, 0);
    QTest::mouseMove(lowerFrame, lowerFrame->mapFrom(board, shared));
    settle();
    QWidget* target = board->childAt(shared);
    ASSERT_TRUE(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(board, shared));
    label.clock.advance(300);
    settle();
    EXPECT_EQ(label.model->tapRibbonProvider->getTapRibbosTags(), QList<int>({upper->tag()}));
}

// A closed label's elements leave none of their holders behind: each label opened and closed in
// one run kept its elements' editing holders, a few MiB more for every large label.
TEST_F(LargeBoardTest, AClosedLabelLeavesNoHolderOfItsElements)
{
    const size_t editing = editDoubleTapRibbonViewModelProvider().size();
    const size_t frames = ribbonLocaltionViewModelProvider().size();
    const size_t summaries = ribbonCombinedWatchProvider().size();
    for (int round = 0; round < 2; ++round) {
        LargeLabel label(300);
        label.select(300);
        settle();
        EXPECT_GE(editDoubleTapRibbonViewModelProvider().size(), editing + 300) << round;
    }
    settle();
    EXPECT_EQ(editDoubleTapRibbonViewModelProvider().size(), editing);
    EXPECT_EQ(ribbonLocaltionViewModelProvider().size(), frames);
    EXPECT_EQ(ribbonCombinedWatchProvider().size(), summaries);
}

TEST_F(LargeBoardTest, TheLargestLabelTheEditorTakesOpensAndSelectsWithBoundedFrames)
{
    const int largest = int(EditAllEditorBoardViewModel::kMaxLabelElements);
    const double before = residentMiB();
    LargeLabel label(largest, 600, 400);
    settle();
    const double opened = residentMiB() - before;
    label.list().updateTapRibbonUI(label.list().getLastState());
    settle();
    EXPECT_EQ(label.model->tapRibbonProvider->getTapRibbosTags().size(), largest);
    EXPECT_LE(label.board->frameCount(), 1);
    // The board and its frames paint (no recursion over tens of thousands of widgets).
    const QImage picture = label.board->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    const double selectedAll = residentMiB() - before;
    std::printf("%d elements: %.0f MiB opened, %.0f MiB all selected, %d frames\n", largest, opened, selectedAll,
                label.board->frameCount());
    // The views and holders of the elements and no frame per element; one frame per element took
    // about 110 KB each and overflowed the stack at this size.
    EXPECT_LT(selectedAll, 2500);
}

} // namespace
