/*
 * Checks the selection band drawn by dragging on the board and the grid switch kept for each
 * label. A press sets the band's start, a move sets its other corner, and getSelectArea() turns
 * the two into a rectangle or into nothing; clean() puts the model back to idle. The tests of the
 * band's geometry use a view model of their own, while the one on watchers goes through the shared
 * provider.
 */
#include "pages/edit/provider/board/drag_select_borad_vm.h"
#include "pages/edit/provider/board/edit_grid_label_show.h"

#include <gtest/gtest.h>

namespace {

TEST(DragSelectBoradVMTest, BandSpansThePressAndThePointerInEitherDirection)
{
    struct Case {
        QPointF start;
        QPointF current;
        std::optional<QRectF> band;
    };
    // The band runs from the smaller to the larger coordinate: a press at (100, 80) and a pointer
    // at (40, 120) give left 40, top 80, width 60 and height 40.
    const QList<Case> cases{
        {{100, 80}, {40, 120}, QRectF(40, 80, 60, 40)},
        {{40, 80}, {100, 120}, QRectF(40, 80, 60, 40)},
        {{100, 80}, {0, 120}, std::nullopt},  // the pointer ends on the board's left edge
        {{100, 80}, {40, 0}, std::nullopt},
    };
    DragSelectBoradVM vm;
    for (const Case& c : cases) {
        vm.updateStart(c.start);
        vm.updatecurrentPosition(c.current);
        EXPECT_EQ(vm.getSelectArea(), c.band);
        vm.clean();
    }
}

TEST(DragSelectBoradVMTest, PressWithoutMovementGivesNoBandAndCleanReturnsToIdle)
{
    DragSelectBoradVM vm;
    vm.updateStart({50, 60});
    EXPECT_EQ(vm.getSelectArea(), std::nullopt);
    vm.updatecurrentPosition({70, 90});
    EXPECT_TRUE(vm.getSelectArea().has_value());
    vm.clean();
    EXPECT_EQ(vm.state(), DragModel{});
    EXPECT_EQ(vm.getSelectArea(), std::nullopt);
}

TEST(DragSelectBoradVMTest, TouchpadPanZoomFreezesTheBand)
{
    DragSelectBoradVM vm;
    vm.updateStart({10, 10});
    vm.updatecurrentPosition({30, 30});
    vm.isPanZoom = true;
    // While the flag is set both updates are dropped, the start as well as the pointer. Once it is
    // cleared the drag goes on from the old start, so (10, 10) to (50, 50) gives a band of 40 by
    // 40.
    vm.updateStart({99, 99});
    vm.updatecurrentPosition({5, 5});
    EXPECT_EQ(vm.state(), (DragModel{{10, 10}, {30, 30}}));
    vm.isPanZoom = false;
    vm.updatecurrentPosition({50, 50});
    EXPECT_EQ(vm.getSelectArea(), QRectF(10, 10, 40, 40));
}

TEST(DragSelectBoradVMTest, WatchersHearEveryMoveOfTheBand)
{
    auto& provider = dragSelectBoradVMProvider();
    int heard = 0;
    state::Subscription sub = provider.watch([&](const DragModel&) { ++heard; });
    provider.read()->updateStart({1, 1});
    provider.read()->updatecurrentPosition({2, 2});
    provider.read()->clean();
    // One notice each for the press, the move and the cleaning.
    EXPECT_EQ(heard, 3);
}

TEST(EditGridLabelShowTest, EachLabelHasItsOwnGridSwitch)
{
    auto& family = editGridLabelShowProvider();
    state::Subscription a = family.watch(QStringLiteral("label-a"), [](bool) {});
    state::Subscription b = family.watch(QStringLiteral("label-b"), [](bool) {});
    EXPECT_FALSE(family.read(QStringLiteral("label-a"))->state());
    family.read(QStringLiteral("label-a"))->toggle();
    EXPECT_TRUE(family.read(QStringLiteral("label-a"))->state());
    EXPECT_FALSE(family.read(QStringLiteral("label-b"))->state());
}

} // namespace
