/*
 * Exercises the position and zoom state of the edit board. The position holder keeps a current
 * point and a separate base: a move along one axis must pass that axis's drag flag and its bounds,
 * which are computed around the base. The zoom holder derives its limits from the fit zoom in its
 * key, and a family hands out shared zoom holders by key.
 */
#include "pages/edit/provider/edit_board_pisition.h"
#include "pages/edit/provider/editor_board_zoom.h"

#include <gtest/gtest.h>

namespace {

TEST(EditBoardPisition, BuildStartsAtTheKeyWhichIsAlsoTheBase)
{
    EditBoardPisition position({QStringLiteral("u"), -10, -20});
    EXPECT_EQ(position.lastState(), (BoardLTModel{-10, -20}));
    EXPECT_EQ(position.base, (BoardLTModel{-10, -20}));
    EXPECT_TRUE(position.centred);
}

TEST(EditBoardPisition, MovesOnlyStrictlyInsideTheFlooredBoundsWhileTheAxisMayDrag)
{
    EditBoardPisition position({QStringLiteral("u"), 0, 0});
    position.minX = 10.7;
    position.maxX = 200.2;
    position.updateX(50);
    EXPECT_EQ(position.lastState().x, 0); // may not drag yet
    position.canDragX = true;
    struct Case {
        double x;
        bool taken;
    };
    // The bounds are floored to 10 and 200 and are themselves excluded: 10.5 passes although it is
    // below minX 10.7, while 200 fails although it is below maxX 200.2.
    for (const Case c : {Case{10.5, true}, Case{10, false}, Case{199.9, true}, Case{200, false}}) {
        // Puts x back to 0, which lies outside the bounds, so a refused move shows as 0; updateXY
        // is not held to them.
        position.updateXY(0, 0);
        position.updateX(c.x);
        EXPECT_EQ(position.lastState().x, c.taken ? c.x : 0) << c.x;
    }
    position.resetCanDrag();
    position.updateX(50);
    EXPECT_EQ(position.lastState().x, 0);
}

TEST(EditBoardPisition, DragBoundsAreHalfTheZoomedLabelAroundTheBase)
{
    EditBoardPisition position({QStringLiteral("u"), 0, 0});
    position.updateBaseXY(100, 50);
    position.boardDragMaxMin(QSizeF(400, 240), 2);
    EXPECT_EQ(position.minX, 1); // neither axis may drag: bounds kept
    position.updateY(10);
    EXPECT_EQ(position.lastState().y, 0);

    position.canDragY = true;
    // One flag is enough to refresh both axes. Half of 400 × 2 gives 100 ∓ 400, and half of 240 ×
    // 2 gives 50 ∓ 240.
    position.boardDragMaxMin(QSizeF(400, 240), 2);
    EXPECT_EQ(position.minX, -300);
    EXPECT_EQ(position.maxX, 500);
    EXPECT_EQ(position.minY, -190);
    EXPECT_EQ(position.maxY, 290);
    position.updateY(10);
    EXPECT_EQ(position.lastState().y, 10);
    position.updateX(10);
    EXPECT_EQ(position.lastState().x, 0);
}

TEST(EditBoardPisition, TheBaseMovesWithoutTellingAnyone)
{
    EditBoardPisition position({QStringLiteral("u"), 0, 0});
    int changes = 0;
    auto sub = position.watch([&](const BoardLTModel&) { ++changes; });
    position.updateBaseXY(5, 5);
    EXPECT_EQ(changes, 0);
    position.updateXY(5, 5);
    EXPECT_EQ(changes, 1);
}

TEST(EditorBoardZoom, TheRangeAroundTheFitZoom)
{
    struct Case {
        double fit, min, max;
    };
    // The minimum is 0.8 of the fit and the maximum three times the fit, but no less than 3: a fit
    // of 0.5 gives 3, not 1.5.
    for (const Case c : {Case{0.5, 0.4, 3}, Case{1, 0.8, 3}, Case{1.5, 1.2, 4.5}}) {
        EditorBoardZoom zoom({QStringLiteral("u"), c.fit});
        EXPECT_EQ(zoom.state(), c.fit);
        EXPECT_DOUBLE_EQ(zoom.minZoom(), c.min) << c.fit;
        EXPECT_DOUBLE_EQ(zoom.maxZoom(), c.max) << c.fit;
    }
}

TEST(EditorBoardZoomFamily, KeyedByUUIDAndFitZoomAndKeptUntilRemoved)
{
    auto& family = editorBoardZoomProvider();
    const EditorBoardZoomKey key{QStringLiteral("z"), 0.7};
    auto zoom = family.read(key);
    { auto sub = family.watch(key, [](const double&) {}); }
    EXPECT_EQ(family.read(key), zoom);
    EXPECT_NE(family.read({QStringLiteral("z"), 0.8}), zoom);
    // Reading with 0.8 created a second entry, so both keys have to be removed from the shared
    // family.
    family.remove(key);
    family.remove({QStringLiteral("z"), 0.8});
}

} // namespace
