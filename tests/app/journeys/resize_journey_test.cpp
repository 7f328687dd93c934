// Resize handles through the real window: each handle of an upright and of a turned element
// drags the edges it stands on, a corner keeps the proportions and the opposite corner, the
// board draws the element in its new frame, and each drag is one undo step. A horizontal text on
// its side stretches along its line and its frame's width follows the wrapped lines. Handles keep
// their screen size at every zoom.
#include "app/journeys/editor_journey.h"

#include "common/color/app_colors.h"
#include "manager/screen/layout_constants.h"
#include "pages/edit/editor_board/edit_ribbon_localtion_widget.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"

#include <QImage>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using GesDragDotRules::DragDot;

// Tags by stored order.
enum : int { kUpright = 0, kTurned = 1, kPicture = 2, kText = 3, kVertical = 4 };

EditRibbonBaseModel element(const QString& json, int type)
{
    return ribbonTransformTool().makeBaseModel(json, type);
}

// Filled rectangles of 12 × 6 mm, upright and a quarter turned; a picture of 100 × 50 board
// units whose file is missing; a horizontal text a quarter turned; an upright vertical text.
TemplateModel label()
{
    const QString rectangle =
        QStringLiteral(R"({"x":%1,"y":%2,"width":12,"height":6,"rotation":%3,"shape":5,"isFilled":true,"isLock":false})");
    return EditorJourney::labelWith(
        {
            element(rectangle.arg(6).arg(6).arg(0), 9),
            element(rectangle.arg(30).arg(8).arg(90), 9),
            element(QStringLiteral(R"({"x":6,"y":24,"width":12.5,"height":6.25,"rotation":0,"imageSrc":"missing.png",)"
                                   R"("brightness":0,"contrast":0,"extraFlags":0,"imageMode":0})"),
                    7),
            element(QStringLiteral(R"({"x":32,"y":32,"width":20,"height":4,"rotation":90,"content":"Turned line",)"
                                   R"("fontSize":3,"textDir":0,"isLock":false})"),
                    1),
            element(QStringLiteral(R"({"x":50,"y":4,"width":5,"height":36,"rotation":0,"content":"ABCDEFGHIJKLMNOP",)"
                                   R"("fontSize":3,"textDir":1,"isLock":false})"),
                    1),
        },
        60, 45);
}

class ResizeJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
        ASSERT_TRUE(editor.open(label()));
        ASSERT_EQ(editor.tags(), QList<int>({kUpright, kTurned, kPicture, kText, kVertical}));
    }

    std::shared_ptr<EditRibbonBaseWidget> view(int tag) const
    {
        return editor.board()->model()->allRibbonProvider->getTapRibbon(tag);
    }
    EditRibbonLocaltionWidget* frame(int tag) const { return editor.board()->frameOf(view(tag)->ribbonUUID); }
    bool canUndo() const
    {
        return editor.board()->findChild<EditorTopToolBar*>()->isEnabled(EditorTopToolBar::Button::Undo);
    }

    // Selects the element alone and drags the middle of one of its handles by `by` window pixels.
    void dragHandle(int tag, DragDot dot, const QPoint& by)
    {
        if (editor.selected() != QList<int>{tag})
            editor.click(editor.centre(tag));
        ASSERT_EQ(editor.selected(), QList<int>{tag});
        const BoardPoint* handle = frame(tag)->handleLayer().handle(dot);
        ASSERT_TRUE(handle && handle->isVisible());
        editor.drag(editor.onWindow(handle, handle->rect().center()), by);
    }
    void undo()
    {
        editor.pressCtrl(Qt::Key_Z);
        editor.releaseCtrl(Qt::Key_Z);
        app.advance(300);
    }

    // The board as it draws the elements, without the frames and handles over it.
    QImage drawnBoard() const
    {
        LabelBoard* board = editor.board()->canvas()->labelBoard();
        QImage image(board->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        board->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    }
    // A box of board units in the label board's pixels.
    QRectF onBoard(const QRectF& box) const { return editor.board()->canvas()->labelBoard()->boardTransform().mapRect(box); }

    JourneyApp app;
    EditorJourney editor{app};
};

bool dark(const QImage& image, const QPointF& at)
{
    const QPoint p = at.toPoint();
    return image.rect().contains(p) && qGray(image.pixel(p)) < 60;
}

// The filled element covers `box` (board pixels) and nothing beside it.
void expectFilled(const QImage& image, const QRectF& box)
{
    const double in = 3;
    const double out = 8;
    for (const QPointF& p : {box.topLeft() + QPointF(in, in), box.topRight() + QPointF(-in, in),
                             box.bottomLeft() + QPointF(in, -in), box.bottomRight() + QPointF(-in, -in), box.center()})
        EXPECT_TRUE(dark(image, p)) << "not drawn at " << p.x() << "," << p.y();
    const QPointF c = box.center();
    for (const QPointF& p : {QPointF(box.left() - out, c.y()), QPointF(box.right() + out, c.y()),
                             QPointF(c.x(), box.top() - out), QPointF(c.x(), box.bottom() + out)})
        EXPECT_FALSE(dark(image, p)) << "drawn beside the frame at " << p.x() << "," << p.y();
}

} // namespace

TEST_F(ResizeJourney, EachHandleMovesTheEdgesItStandsOnUprightAndTurned)
{
    const struct Case {
        const char* name;
        int tag;
        DragDot dot;
        QPoint by;
    } cases[] = {
        {"upright right edge, inwards", kUpright, DragDot::Right, QPoint(-20, 0)},
        {"upright right edge", kUpright, DragDot::Right, QPoint(30, 12)},
        {"upright left edge", kUpright, DragDot::Left, QPoint(-24, -9)},
        {"upright bottom edge", kUpright, DragDot::Bottom, QPoint(11, 20)},
        {"upright top edge", kUpright, DragDot::Top, QPoint(-7, -18)},
        {"upright bottom-right corner", kUpright, DragDot::RB, QPoint(32, -40)},
        {"upright top-left corner", kUpright, DragDot::LT, QPoint(-20, 25)},
        {"upright top-right corner", kUpright, DragDot::RT, QPoint(24, 0)},
        {"upright bottom-left corner", kUpright, DragDot::LB, QPoint(-16, 30)},
        {"turned right edge", kTurned, DragDot::Right, QPoint(28, -6)},
        {"turned left edge", kTurned, DragDot::Left, QPoint(-20, 8)},
        {"turned bottom edge", kTurned, DragDot::Bottom, QPoint(-5, 26)},
        {"turned top edge", kTurned, DragDot::Top, QPoint(9, -22)},
        {"turned bottom-right corner", kTurned, DragDot::RB, QPoint(20, 0)},
        {"turned top-left corner", kTurned, DragDot::LT, QPoint(-16, -30)},
        {"turned top-right corner", kTurned, DragDot::RT, QPoint(12, 14)},
        {"turned bottom-left corner", kTurned, DragDot::LB, QPoint(-12, 0)},
        {"picture bottom-right corner", kPicture, DragDot::RB, QPoint(24, 5)},
        {"picture top-left corner", kPicture, DragDot::LT, QPoint(-24, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF was = editor.box(c.tag);
        ASSERT_FALSE(canUndo());
        dragHandle(c.tag, c.dot, c.by);
        const QRectF now = editor.box(c.tag);
        const QPointF d = QPointF(c.by) / editor.zoom();
        const bool corner = c.dot == DragDot::LT || c.dot == DragDot::RT || c.dot == DragDot::LB || c.dot == DragDot::RB;
        const bool left = c.dot == DragDot::LT || c.dot == DragDot::LB || c.dot == DragDot::Left;
        const bool right = c.dot == DragDot::RT || c.dot == DragDot::RB || c.dot == DragDot::Right;
        const bool top = c.dot == DragDot::LT || c.dot == DragDot::RT || c.dot == DragDot::Top;
        const bool bottom = c.dot == DragDot::LB || c.dot == DragDot::RB || c.dot == DragDot::Bottom;
        constexpr double e = 1e-6;
        // The edge under the pointer follows it across; the opposite one stays.
        EXPECT_NEAR(now.left(), was.left() + (left ? d.x() : 0), e);
        EXPECT_NEAR(now.right(), was.right() + (right ? d.x() : 0), e);
        if (corner) {
            // Up and down the corner follows the width, keeping the proportions.
            EXPECT_NEAR(now.width() / now.height(), was.width() / was.height(), e);
            EXPECT_NEAR(top ? now.bottom() : now.top(), top ? was.bottom() : was.top(), e);
        } else {
            EXPECT_NEAR(now.top(), was.top() + (top ? d.y() : 0), e);
            EXPECT_NEAR(now.bottom(), was.bottom() + (bottom ? d.y() : 0), e);
        }
        EXPECT_EQ(view(c.tag)->localtionViewModel()->getLastState().rotation, c.tag == kTurned ? 90 : 0);
        if (c.tag != kPicture)
            expectFilled(drawnBoard(), onBoard(now));
        // One step, which a single Ctrl+Z takes back.
        undo();
        EXPECT_EQ(editor.box(c.tag), was);
        EXPECT_FALSE(canUndo());
    }
}

// Set to free scaling in its panel, a picture's corner takes both sides of the pointer's movement.
TEST_F(ResizeJourney, AFreelyResizedPictureFollowsTheCornerBothWays)
{
    editor.click(editor.centre(kPicture));
    EXPECT_EQ(frame(kPicture)->handleLayer().shownHandles().size(), 4);
    // The image panel's scaling switch: kept proportions, free.
    SegmentSwitch* scaling = nullptr;
    for (SegmentSwitch* candidate : editor.board()->propertyPanel()->findChildren<SegmentSwitch*>())
        if (candidate->isVisible())
            scaling = candidate;
    ASSERT_TRUE(scaling);
    editor.click(editor.onWindow(scaling, scaling->segmentRect(1).center()));
    ASSERT_TRUE(view(kPicture)->localtionViewModel()->getLastState().isFreeDarg);
    EXPECT_EQ(frame(kPicture)->handleLayer().shownHandles().size(), 8);
    const QRectF was = editor.box(kPicture);
    dragHandle(kPicture, DragDot::LT, QPoint(16, -24));
    const QPointF d = QPointF(16, -24) / editor.zoom();
    EXPECT_NEAR(editor.box(kPicture).left(), was.left() + d.x(), 1e-6);
    EXPECT_NEAR(editor.box(kPicture).top(), was.top() + d.y(), 1e-6);
    EXPECT_EQ(editor.box(kPicture).bottomRight(), was.bottomRight());
}

TEST_F(ResizeJourney, AHorizontalTextOnItsSideStretchesAlongItsLine)
{
    const auto text = std::dynamic_pointer_cast<EditTextRibbonWidget>(view(kText));
    ASSERT_TRUE(text);
    editor.click(editor.centre(kText));
    EXPECT_EQ(frame(kText)->handleLayer().shownHandles(), QList<DragDot>({DragDot::Top, DragDot::Bottom}));

    // Shorter: the line wraps, the frame's width takes the lines' height, the drawn glyphs stay
    // in the frame and run down it.
    const QRectF was = editor.box(kText);
    dragHandle(kText, DragDot::Bottom, QPoint(6, -30));
    app.advance(300);
    const QRectF now = editor.box(kText);
    EXPECT_NEAR(now.bottom(), was.bottom() - 30 / editor.zoom(), 1e-6);
    EXPECT_EQ(now.topLeft(), was.topLeft());
    EXPECT_DOUBLE_EQ(now.width(), text->textViewModel()->fitSize(now.height()).height());
    EXPECT_GT(now.width(), was.width()) << "the line did not wrap";

    const QImage image = drawnBoard();
    const QRect box = onBoard(now).toAlignedRect();
    // Looked for a little around the frame, short of the rectangle above it.
    const QRect around = box.adjusted(-6, -6, 6, 6);
    QRect ink;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (dark(image, QPointF(x, y)))
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(ink)) << "glyphs outside the frame";
    EXPECT_GT(ink.height(), ink.width()) << "the text is not drawn on its side";

    // Edited in place, the outline gives way but the handles stay.
    const QPoint at = editor.centre(kText);
    editor.doubleClick(at);
    ASSERT_TRUE(text->doubleTapRibbonViewModelProvider->state());
    EXPECT_EQ(frame(kText)->handleLayer().shownHandles(), QList<DragDot>({DragDot::Top, DragDot::Bottom}));
}

// The handles keep their screen size at every zoom; a locked element's badge grows with it.
TEST_F(ResizeJourney, HandlesKeepTheirScreenSizeAndTheLockBadgeGrowsWithTheZoom)
{
    editor.click(editor.centre(kUpright));
    const double p = kBoardPointsize();
    // The height of the red run that ends at the element's bottom edge, just inside the badge's

    const auto badge = [&] {
        EditRibbonLocaltionWidget* f = frame(kUpright);
        QImage image(f->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        f->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const int x = int(f->width() - p / 2.2 - 2);
        int y = image.height() - 1;
        while (y >= 0 && image.pixel(x, y) != kBoardLockColor)
            --y;
        int run = 0;
        for (; y >= 0 && image.pixel(x, y) == kBoardLockColor; --y)
            ++run;
        return run;
    };
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        EditorBoardEX::zoomTemplate(editor.board()->holders(), zoom);
        app.advance(300);
        ASSERT_DOUBLE_EQ(editor.zoom(), zoom);
        for (const DragDot dot : frame(kUpright)->handleLayer().shownHandles()) {
            const QSize side = frame(kUpright)->handleLayer().handle(dot)->size();
            EXPECT_NEAR(side.width(), p, 1);
            EXPECT_NEAR(side.height(), p, 1);
        }
        EXPECT_EQ(badge(), 0);
    }
    editor.board()->model()->allRibbonProvider->lockRibbon({kUpright});
    app.advance(300);
    EXPECT_TRUE(frame(kUpright)->handleLayer().shownHandles().isEmpty());
    EXPECT_NEAR(badge(), 2 * p + 2, 2);
    EditorBoardEX::zoomTemplate(editor.board()->holders(), 1);
    app.advance(300);
    EXPECT_NEAR(badge(), p + 2, 2);
}

// A vertical text made shorter by its bottom handle takes more columns, and its frame widens to
// hold them all.
TEST_F(ResizeJourney, AVerticalTextShortenedByItsHandleWidensToItsColumns)
{
    const auto text = std::dynamic_pointer_cast<EditTextRibbonWidget>(view(kVertical));
    ASSERT_TRUE(text);
    editor.click(editor.centre(kVertical));
    EXPECT_EQ(frame(kVertical)->handleLayer().shownHandles(), QList<DragDot>({DragDot::Top, DragDot::Bottom}));
    const QRectF was = editor.box(kVertical);
    const auto blockWidth = [&](double height) { return text->textViewModel()->verticalLayout(height).size().width(); };
    ASSERT_NEAR(was.width(), blockWidth(was.height()), 0.01);

    dragHandle(kVertical, DragDot::Bottom, QPoint(-4, -int(was.height() * editor.zoom() / 2)));
    app.advance(300);
    const QRectF now = editor.box(kVertical);
    EXPECT_LT(now.height(), was.height() * 0.6);
    EXPECT_EQ(now.topLeft(), was.topLeft());
    EXPECT_GT(blockWidth(now.height()), was.width() * 1.5) << "no new column";
    EXPECT_NEAR(now.width(), blockWidth(now.height()), 0.01);
}

// Dragged far past the element's other side, an edge or a corner stops short of the smallest
// size: the element neither vanishes nor turns inside out, and its other edges stay.
TEST_F(ResizeJourney, AHandleDraggedPastTheOtherSideStopsAboveTheSmallestSize)
{
    const struct {
        const char* name;
        DragDot dot;
    } cases[] = {{"left edge", DragDot::Left}, {"top edge", DragDot::Top}, {"top-left corner", DragDot::LT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF was = editor.box(kUpright);
        // Towards the label's middle, clear of the bars beside the canvas.
        const QPoint across(int(was.width() * editor.zoom()) + 40, int(was.height() * editor.zoom()) + 40);
        dragHandle(kUpright, c.dot, c.dot == DragDot::Top ? QPoint(0, across.y()) : across);
        const QRectF now = editor.box(kUpright);
        EXPECT_GT(now.width(), kGestureWidgetMinWidth());
        EXPECT_GT(now.height(), kGestureWidgetMinHeight());
        EXPECT_LE(now.width(), was.width());
        EXPECT_LE(now.height(), was.height());
        EXPECT_EQ(now.bottomRight(), was.bottomRight());
        undo();
        EXPECT_EQ(editor.box(kUpright), was);
    }
}
