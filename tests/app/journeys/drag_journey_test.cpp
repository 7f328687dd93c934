// Drags on a dense label through the real window: with every element selected, a press on any of
// them moves them all, however their neighbours' handles overlap it, and the drag is one undo
// step; an element selected alone still stretches by its handle.
#include "app/journeys/editor_journey.h"

#include "pages/edit/editor_board/edit_ribbon_localtion_widget.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using GesDragDotRules::DragDot;

// A drag may end up to the guides' snapping distance away from where the pointer says.
constexpr double kSnap = 4.5;

// 1,000 squares of 1.3 mm, 0.7 mm apart, in 25 rows of 40.
constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr double kSide = 1.3;
constexpr double kPitch = 2;

TemplateModel grid()
{
    QList<EditRibbonBaseModel> elements;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            elements.append(EditorJourney::rectangle(2 + column * kPitch, 2 + row * kPitch, kSide, kSide));
    return EditorJourney::labelWith(elements, 4 + kColumns * kPitch, 4 + kRows * kPitch);
}

class DragJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
        ASSERT_TRUE(editor.open(grid()));
        all = editor.tags();
        ASSERT_EQ(all.size(), kRows * kColumns);
    }

    int at(int row, int column) const { return all.at(row * kColumns + column); }
    // A point of the board beyond the label, where no element is.
    QPoint offTheLabel() const
    {
        const QRectF label = editor.board()->model()->templateViewModelProvider->getLabelBgRect();
        return editor.onWindow(label.bottomRight() + QPointF(40, 40));
    }
    bool canUndo() const
    {
        return editor.board()->findChild<EditorTopToolBar*>()->isEnabled(EditorTopToolBar::Button::Undo);
    }

    JourneyApp app;
    EditorJourney editor{app};
    QList<int> all;
};

} // namespace

TEST_F(DragJourney, EverySelectedElementMovesFromAPressWhereItsNeighboursHandlesOverlapIt)
{
    editor.pressCtrl(Qt::Key_A);
    editor.releaseCtrl(Qt::Key_A);
    ASSERT_EQ(editor.selected().size(), all.size());
    ASSERT_FALSE(canUndo());

    // Pressed in the middle of an element in the middle of the grid, where its own dots and its
    // neighbours' handles reach over it, the pointer coming from a neighbour or from elsewhere.
    const int pressed = at(kRows / 2, kColumns / 2);
    const struct {
        const char* from;
        int row;
        int column;
    } cases[] = {
        {"off the label", -1, -1},
        {"the element itself", kRows / 2, kColumns / 2},
        {"the one right of it", kRows / 2, kColumns / 2 + 1},
        {"the one below it", kRows / 2 + 1, kColumns / 2},
        {"the one below and right", kRows / 2 + 1, kColumns / 2 + 1},
        {"the one above and left", kRows / 2 - 1, kColumns / 2 - 1},
    };
    const QPoint by(26, 14);
    QWindow* window = app.window().windowHandle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        QTest::mouseMove(window, offTheLabel());
        if (c.row >= 0)
            QTest::mouseMove(window, editor.centre(at(c.row, c.column)));
        const auto before = editor.boxes();
        editor.drag(editor.centre(pressed), by);

        EXPECT_EQ(editor.selected().size(), all.size());
        const QPointF step = QPointF(by) / editor.zoom();
        int moved = 0;
        for (const auto& [tag, was] : before) {
            const QRectF now = editor.box(tag);
            const QPointF off = now.topLeft() - was.topLeft() - step;
            moved += std::abs(off.x()) <= kSnap && std::abs(off.y()) <= kSnap && now.size() == was.size();
        }
        EXPECT_EQ(moved, all.size()) << "elements that went with the pointer";

        // One step: a single Ctrl+Z puts every element back and leaves nothing to undo.
        editor.pressCtrl(Qt::Key_Z);
        editor.releaseCtrl(Qt::Key_Z);
        app.advance(300);
        EXPECT_TRUE(editor.boxes() == before) << "one Ctrl+Z did not put the elements back";
        EXPECT_FALSE(canUndo());
        // The undo may leave the selection otherwise.
        editor.pressCtrl(Qt::Key_A);
        editor.releaseCtrl(Qt::Key_A);
    }
}

TEST_F(DragJourney, AnElementSelectedAloneAmongItsNeighboursStretchesByItsHandle)
{
    const int element = at(kRows / 2, kColumns / 2);
    editor.click(editor.centre(element));
    ASSERT_EQ(editor.selected(), QList<int>{element});
    const QString uuid = editor.board()->model()->allRibbonProvider->getTapRibbon(element)->ribbonUUID;
    EditRibbonLocaltionWidget* frame = editor.board()->frameOf(uuid);
    ASSERT_TRUE(frame);
    const BoardPoint* right = frame->handleLayer().handle(DragDot::Right);
    ASSERT_TRUE(right && right->isVisible());

    const auto before = editor.boxes();
    editor.drag(editor.onWindow(right, right->rect().center()), QPoint(24, 0));
    const QRectF was = before.at(element);
    EXPECT_NEAR(editor.box(element).width() - was.width(), 24 / editor.zoom(), 1);
    EXPECT_DOUBLE_EQ(editor.box(element).x(), was.x());
    EXPECT_DOUBLE_EQ(editor.box(element).height(), was.height());
    for (const auto& [tag, box] : before)
        if (tag != element)
            EXPECT_EQ(editor.box(tag), box) << "element " << tag;
    EXPECT_EQ(editor.selected(), QList<int>{element});
}
