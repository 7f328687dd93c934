/*
 * Checks the element list of an open label: adding, copying, deleting, turning, locking, moving
 * and selecting elements, and the undo list behind them. Changes act on the live views at once,
 * while selection after adding, recording and part of undo are deferred; the tests therefore
 * advance the clock by 0, 50 or 100 ms before looking. Elements are stored in millimetres and
 * shown in board units, 8 to the millimetre, so a test reads dataOf() for the first and rectOf()
 * for the second. Undo matches elements by tag, which is why tags are checked so closely.
 */
#include "pages/edit/provider/edit_all_ribbon.h"

#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_template_view_model.h"
#include "support/fake_clock.h"
#include "label_fixture.h"

#include <gtest/gtest.h>

namespace {

EditRibbonBaseModel newShape(double x = 1, double y = 1)
{
    return ribbonTransformTool().makeBaseModel(shapeData(x, y), 9);
}

class EditAllRibbonTest : public ::testing::Test {
protected:
    FakeClock clock;
};

TEST_F(EditAllRibbonTest, AddingNumbersPositionsAndTagsOnTopAndSelectsThemLater)
{
    Label empty({});
    empty.list->addNewRibbon({newShape()});
    // On an empty label numbering starts at 1, not 0, for position and tag alike.
    EXPECT_EQ(empty.at(0)->refreshLocaltionState().position, 1);
    EXPECT_EQ(empty.at(0)->tag(), 1);
    // The element is there at once, but its selection follows later.
    EXPECT_TRUE(empty.selectedTags().isEmpty());
    clock.advance(100);
    EXPECT_EQ(empty.selectedTags(), QList<int>{1});
    EXPECT_TRUE(empty.list->recordProvider->hasUndo());

    QStringList stored;
    for (int i = 0; i < 8; ++i) // tags 0..7, positions 0..7; then give the largest position 4
        stored << wrapperText(shapeData(i, 0), 9, std::min(i, 4));
    Label label(stored);
    // An element that asks to keep its tag, placed among ones that get theirs from the list.
    EditRibbonBaseModel keeps = newShape();
    keeps.useOrignalTag = true;
    keeps.tag = 42;
    label.list->addNewRibbon({newShape(), keeps, newShape(), newShape()}, false, false);
    const auto views = label.views();
    ASSERT_EQ(views.size(), 12);
    // The largest stored position is 4, though eight elements exist, so the new ones get 5 to 8.
    // Tags go on from the largest stored one, 7; the kept tag 42 takes up a position but does not
    // shift the numbering, so the neighbours get 8, 9 and 10.
    const int positions[] = {5, 6, 7, 8};
    const int tags[] = {8, 42, 9, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(views[8 + i]->refreshLocaltionState().position, positions[i]);
        EXPECT_EQ(views[8 + i]->tag(), tags[i]);
    }
    clock.advance(100);
    EXPECT_EQ(label.selectedTags(), (QList<int>{8, 42, 9, 10}));
    EXPECT_FALSE(label.list->recordProvider->hasUndo()); // recordAction false
}

// Stored positions 3, 7 and 8 are written as 0, 1 and 2: the order counts, not the gaps.
TEST_F(EditAllRibbonTest, RibbonDataRenumbersPositionsAndIsEmptyBrackets)
{
    Label empty({});
    EXPECT_EQ(empty.list->getRibbonData(), QStringLiteral("[]"));
    Label label({wrapperText(shapeData(0, 0), 9, 3), wrapperText(shapeData(1, 0), 9, 7), wrapperText(shapeData(2, 0), 9, 8)});
    const auto read = ribbonTransformTool().getRibbonDataToModel(label.list->getRibbonData());
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read->size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read->at(i).position, i);
    // The wrappers are joined by a comma and a space, which is part of the text format.
    EXPECT_TRUE(label.list->getRibbonData().contains(QStringLiteral("}, {")));
}

TEST_F(EditAllRibbonTest, CopiesLandThirtyUnitsRightAndDownSelectedAndRecordedOnce)
{
    Label label({wrapperText(shapeData(2, 3), 9, 0), wrapperText(shapeData(20, 3), 9, 1)});
    label.list->copyRibbon({0, 1});
    ASSERT_EQ(label.views().size(), 4);
    EXPECT_EQ(label.rectOf(2), label.rectOf(0).translated(30, 30));
    EXPECT_EQ(label.rectOf(3), label.rectOf(1).translated(30, 30));
    // 30 board units at 8 to the millimetre are 3.75 mm, so the copy of the element at x = 2 is
    // stored at 5.75.
    EXPECT_DOUBLE_EQ(label.dataOf(2)["x"].get<double>(), 2 + 3.75);
    clock.advance(100);
    EXPECT_EQ(label.selectedTags(), (QList<int>{2, 3}));
    // The opened label and one step for both copies together.
    EXPECT_EQ(label.list->recordProvider->state().nodes.size(), 2);
}

TEST_F(EditAllRibbonTest, TurningBy180KeepsTheBoxAndBy90SwapsItAboutTheCentre)
{
    Label label({wrapperText(shapeData(10, 10, 10, 5, 270), 9, 0), wrapperText(shapeData(10, 10, 10, 5, 270), 9, 1)});
    const QRectF before = label.rectOf(0);
    // 270 + 180 = 450, which wraps to 90. The element lies on its side before and after, so the
    // box is the same.
    label.list->rotateRrbbon({0}, 180);
    EXPECT_EQ(label.list->getTapRibbon(0)->refreshLocaltionState().rotation, 90);
    EXPECT_EQ(label.rectOf(0), before);
    // 270 + 90 = 360 wraps to 0. Width and height change places while the centre stays, so the top
    // left corner moves.
    label.list->rotateRrbbon({1}, 90);
    EXPECT_EQ(label.list->getTapRibbon(1)->refreshLocaltionState().rotation, 0);
    EXPECT_EQ(label.rectOf(1).size(), before.size().transposed());
    EXPECT_EQ(label.rectOf(1).center(), before.center());
}

TEST_F(EditAllRibbonTest, LockingLocksAllWhenNoneIsLockedElseUnlocksAll)
{
    struct Case {
        std::vector<bool> locked;
        QList<int> tags;
        bool expected;
    };
    // One locked element among the given is enough for the call to unlock. The last case passes no
    // tags and expects every element locked: an empty list stands for the whole label.
    const Case cases[] = {{{false, true, false}, {0, 1, 2}, false}, {{false, false, false}, {0, 1, 2}, true},
                          {{true, true, true}, {0, 1, 2}, false}, {{false, false, false}, {}, true}};
    for (const Case& c : cases) {
        QStringList stored;
        for (bool lock : c.locked)
            stored << wrapperText(shapeData(0, 0, 10, 5, 0, lock), 9, int(stored.size()));
        Label label(stored);
        label.list->lockRibbon(c.tags);
        for (const auto& view : label.views())
            EXPECT_EQ(view->refreshLocaltionState().isLock, c.expected);
    }
}

TEST_F(EditAllRibbonTest, RubberBandSelectionIsHalfOpenAndAnEmptyBandClears)
{
    Label label({wrapperText(shapeData(0, 0), 9, 0)});
    const QRectF frame = label.rectOf(0);
    // The band covers the frame on the other three sides, so the right edge alone decides:
    // reaching it is not enough, the band has to go past it.
    label.list->checkRibbonInRect(frame.adjusted(-1, -1, 0, 1)); // right edge exactly on the frame's
    EXPECT_TRUE(label.selectedTags().isEmpty());
    label.list->checkRibbonInRect(frame.adjusted(-1, -1, 1, 1));
    EXPECT_EQ(label.selectedTags(), QList<int>{0});
    // An empty band drops the selection made just before instead of leaving it as it was.
    label.list->checkRibbonInRect(QRectF());
    EXPECT_TRUE(label.selectedTags().isEmpty());
}

TEST_F(EditAllRibbonTest, AGroupWithALockedElementDoesNotMove)
{
    Label label({wrapperText(shapeData(0, 0), 9, 0), wrapperText(shapeData(20, 0, 10, 5, 0, true), 9, 1)});
    label.list->updateTapRibbonUI(label.views());
    const QRectF a = label.rectOf(0);
    // The refusal covers the whole group: the unlocked element 0 stays put as well, and the call
    // returns false.
    EXPECT_FALSE(label.list->mulitSelectMove(QPointF(5, 5)));
    EXPECT_EQ(label.rectOf(0), a);
    // With the locked element out of the selection the same move succeeds.
    label.list->updateTapRibbonUI({label.at(0)});
    EXPECT_TRUE(label.list->mulitSelectMove(QPointF(5, 5)));
    EXPECT_EQ(label.rectOf(0), a.translated(5, 5));
}

TEST_F(EditAllRibbonTest, AddUndoRedoRestoresTagAndPosition)
{
    Label label({wrapperText(shapeData(0, 0), 9, 0)});
    EXPECT_FALSE(label.list->recordProvider->hasUndo());
    // Opening a label must not mark it as changed.
    EXPECT_FALSE(label.list->recordProvider->isChanged);
    label.list->addNewRibbon({newShape(7, 7)});
    // Long enough for the deferred record as well as the selection, so the step is there to be
    // undone.
    clock.advance(100);
    const QRectF added = label.rectOf(1);
    const QString firstUUID = label.list->getTapRibbon(1)->ribbonUUID;
    ASSERT_TRUE(label.list->undoRecord());
    clock.advance(50);
    EXPECT_EQ(label.views().size(), 1);
    EXPECT_TRUE(label.list->recordProvider->hasRedo());
    ASSERT_TRUE(label.list->redoRecord());
    clock.advance(50);
    ASSERT_EQ(label.views().size(), 2);
    EXPECT_EQ(label.rectOf(1), added);
    EXPECT_EQ(label.list->getTapRibbon(1)->refreshLocaltionState().position, 1);
    // Redo builds a new element. Tag, layer and frame come back but the ribbonUUID does not, so
    // nothing that outlives an undo may hold on to that id.
    EXPECT_NE(label.list->getTapRibbon(1)->ribbonUUID, firstUUID);
}

TEST_F(EditAllRibbonTest, ANewStepAfterUndoDropsTheRedoTail)
{
    Label label({wrapperText(shapeData(0, 0), 9, 0), wrapperText(shapeData(20, 0), 9, 1)});
    // 16 board units are 2 mm, which the undo below must take back to x = 0.
    label.list->getTapRibbon(0)->localtionViewModel()->updateDX(16);
    label.list->record();
    clock.advance(0);
    ASSERT_TRUE(label.list->undoRecord());
    clock.advance(50);
    EXPECT_EQ(label.dataOf(0)["x"].get<double>(), 0);
    label.list->getTapRibbon(1)->localtionViewModel()->updateDX(8);
    label.list->record();
    clock.advance(0);
    EXPECT_FALSE(label.list->recordProvider->hasRedo());
    // The opened label and the new step: the undone move of element 0 was replaced, not kept
    // beside it.
    EXPECT_EQ(label.list->recordProvider->state().nodes.size(), 2);
}

TEST_F(EditAllRibbonTest, UndoingToTheOpenedLabelAgainLeavesTheUnmovedElementsAlone)
{
    // The file's text differs from what the elements write; after the first undo to the opened
    // label its snapshot holds the elements' own wrappers, so a second one re-reads only the moved.
    Label label({wrapperText(shapeData(0, 0), 9, 0), wrapperText(shapeData(20, 0), 9, 1)});
    // Moves element 0, records that and takes it back. An assertion that fails in here leaves the
    // lambda, not the test.
    const auto step = [&] {
        label.list->getTapRibbon(0)->localtionViewModel()->updateDX(16);
        label.list->record();
        clock.advance(0);
        ASSERT_TRUE(label.list->undoRecord());
        clock.advance(50);
    };
    step();
    EXPECT_EQ(label.dataOf(0)["x"].get<double>(), 0);
    const auto unmoved = label.list->getTapRibbon(1);
    const RibbonWrapperRef settled = unmoved->getRibbonModelRef();
    // Compares references, not contents: the snapshot must hold the very wrapper the element gives
    // out, since that is how an unchanged element is recognised.
    EXPECT_EQ(label.list->recordProvider->state().nodes.front()->allModels.at(1), settled);
    step();
    EXPECT_EQ(label.dataOf(0)["x"].get<double>(), 0);
    EXPECT_EQ(label.dataOf(1)["x"].get<double>(), 20);
    // Still the same view and the same wrapper, so the second undo neither rebuilt nor re-read the
    // unmoved element.
    EXPECT_EQ(label.list->getTapRibbon(1), unmoved);
    EXPECT_EQ(unmoved->getRibbonModelRef(), settled);
}

TEST_F(EditAllRibbonTest, UndoAndRedoGiveBackEveryElementsPlaceLockAndLayerRoundAfterRound)
{
    // Two selected elements moved and locked, then one raised over the rest: undo and redo
    // restore the selected ones from their stored records, the other one by its layer alone,
    // also when the opened label is restored a second time.
    Label label({wrapperText(shapeData(0, 0), 9, 0), wrapperText(shapeData(20, 0), 9, 1),
                 wrapperText(shapeData(40, 0, 10, 5, 0, true), 9, 2)});
    using Element = std::tuple<int, bool, double>; // layer, lock, x in millimetres
    const auto elements = [&] {
        QList<Element> all;
        for (int tag : {0, 1, 2}) {
            const EditRibbonLocationModel frame = label.list->getTapRibbon(tag)->refreshLocaltionState();
            all.append({frame.position, frame.isLock, label.dataOf(tag)["x"].get<double>()});
        }
        return all;
    };
    const QList<Element> opened = elements();
    label.list->updateTapRibbonUI(label.list->getAllRibbonWidget({0, 1}));
    // These moves are not recorded by themselves; lockRibbon() below records once and its step
    // takes in both the moves and the locks.
    for (int tag : {0, 1})
        label.list->getTapRibbon(tag)->localtionViewModel()->updateDX(8);
    label.list->lockRibbon({0, 1});
    clock.advance(0);
    const QList<Element> locked = elements();
    label.list->moveLayerTop({0});
    clock.advance(0);
    const QList<Element> raised = elements();
    // 8 board units are 1 mm, so x goes from 0 to 1 and from 20 to 21. Element 2 was locked from
    // the start and has not moved.
    ASSERT_EQ(locked, (QList<Element>{{0, true, 1}, {1, true, 21}, {2, true, 40}}));
    // Tag 0 goes to layer 2 and the others sink by one, with places and locks untouched.
    ASSERT_EQ(raised, (QList<Element>{{2, true, 1}, {0, true, 21}, {1, true, 40}}));

    // Undo, undo, redo, redo, and what each step gives back.
    const std::pair<bool, const QList<Element>*> steps[] = {{true, &locked}, {true, &opened}, {false, &locked}, {false, &raised}};
    // The second round restores from snapshots that the first one has already passed through.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [undo, expected] : steps) {
            ASSERT_TRUE(undo ? label.list->undoRecord() : label.list->redoRecord());
            clock.advance(50);
            EXPECT_EQ(elements(), *expected) << round;
        }
    }
}

TEST_F(EditAllRibbonTest, UndoingAnExchangeOfElementsRestoresTheRightOnes)
{
    Label label({wrapperText(shapeData(0, 0), 9, 0), wrapperText(shapeData(20, 0), 9, 1)});
    // One step: element 0 replaced by a text element under a new tag (a column bound to it).
    label.list->deleteRibbon({0}, false);
    // The deletion above was told not to record, so this call's step covers both. The remaining
    // tag is 1, so the text element gets 2.
    label.list->addNewRibbon({ribbonTransformTool().makeBaseModel(QStringLiteral(R"({"x":3,"y":3,"width":9,"height":3})"), 1)});
    clock.advance(100);
    ASSERT_EQ(label.views().size(), 2);
    EXPECT_EQ(label.list->getTapRibbon(0), nullptr);
    ASSERT_NE(label.list->getTapRibbon(2), nullptr);

    // There are two elements before and after, so a match by count or place would go wrong; undo
    // has to remove tag 2 and bring back tag 0.
    ASSERT_TRUE(label.list->undoRecord());
    clock.advance(50);
    ASSERT_EQ(label.views().size(), 2);
    EXPECT_EQ(label.list->getTapRibbon(2), nullptr);
    ASSERT_NE(label.list->getTapRibbon(0), nullptr);
    // The restored element must be a shape again, not the text element with its tag changed.
    EXPECT_EQ(label.list->getTapRibbon(0)->typeEnum(), RibbonType::shape);
    EXPECT_EQ(label.dataOf(0)["x"].get<double>(), 0);
    EXPECT_EQ(label.dataOf(1)["x"].get<double>(), 20);

    ASSERT_TRUE(label.list->redoRecord());
    clock.advance(50);
    EXPECT_EQ(label.list->getTapRibbon(0), nullptr);
    EXPECT_EQ(label.list->getTapRibbon(2)->typeEnum(), RibbonType::text);
}

TEST_F(EditAllRibbonTest, UndoingADeletionAfterAResizePutsTheElementWhereItWasOnTheLabel)
{
    Label label({wrapperText(shapeData(4, 6), 9, 0), wrapperText(shapeData(20, 0), 9, 1)});
    label.list->deleteRibbon({0});
    clock.advance(0);
    label.document->updataLabelSize(80, 60); // the label rectangle moves on the board
    // Shifts the elements still on the label. The deleted one is not among them, so its old board
    // place no longer fits the label.
    label.list->updateRibbonLocation(label.document->getLabelBgRect());
    ASSERT_TRUE(label.list->undoRecord());
    clock.advance(50);
    ASSERT_NE(label.list->getTapRibbon(0), nullptr);
    const QRectF labelRect = label.document->getLabelBgRect();
    // Undo has to place it from its millimetres: 4 and 6 mm are 32 and 48 units from the label's
    // new corner.
    EXPECT_EQ(label.rectOf(0).topLeft(), labelRect.topLeft() + QPointF(32, 48));
    EXPECT_EQ(label.dataOf(0)["x"].get<double>(), 4);
    EXPECT_EQ(label.dataOf(1)["x"].get<double>(), 20);
}

TEST_F(EditAllRibbonTest, UndoingABackgroundChangeAfterAnElementChangeRestoresTheBackground)
{
    Label label({wrapperText(shapeData(0, 0), 9, 0)});
    label.list->getTapRibbon(0)->localtionViewModel()->updateDX(8);
    label.list->record(); // an element change: no background given
    clock.advance(0);
    // The document is changed first and the step recorded after it, with the new background given.
    label.document->updatBgColorImgStr(QStringLiteral("bg1"));
    label.list->record(QStringLiteral("bg1"));
    clock.advance(0);
    ASSERT_TRUE(label.list->undoRecord());
    clock.advance(50);
    // The state undone to was recorded without a background of its own, yet "bg0" from the opened
    // label must come back, neither "bg1" nor nothing.
    EXPECT_EQ(label.document->getLastState().bgColorImgStr, QStringLiteral("bg0"));
    // Taking back the background must leave the earlier move in place: 8 units are 1 mm.
    EXPECT_EQ(label.dataOf(0)["x"].get<double>(), 1);
    ASSERT_TRUE(label.list->undoRecord());
    clock.advance(50);
    EXPECT_EQ(label.dataOf(0)["x"].get<double>(), 0);
    EXPECT_EQ(label.document->getLastState().bgColorImgStr, QStringLiteral("bg0"));
}

TEST_F(EditAllRibbonTest, FollowUpsActOnTheListThatScheduledThem)
{
    Label a({});
    Label b({});
    a.list->addNewRibbon({newShape()});
    b.list->addNewRibbon({newShape(), newShape()});
    // Both lists have follow-ups waiting and one advance runs them together, so a follow-up that
    // looked up a current list would select or record in the wrong one.
    clock.advance(100);
    EXPECT_EQ(a.selectedTags(), QList<int>{1});
    EXPECT_EQ(b.selectedTags(), (QList<int>{1, 2}));
    EXPECT_EQ(a.list->recordProvider->state().nodes.size(), 2);
    EXPECT_EQ(b.list->recordProvider->state().nodes.size(), 2);
}

TEST_F(EditAllRibbonTest, DeletingUnknownTagsChangesNothingButRecords)
{
    Label label({wrapperText(shapeData(0, 0), 9, 0)});
    label.list->deleteRibbon({5, -1});
    clock.advance(0);
    EXPECT_EQ(label.views().size(), 1);
    // A deletion that removes nothing still makes an undo step.
    EXPECT_TRUE(label.list->recordProvider->hasUndo());
}

TEST_F(EditAllRibbonTest, BadStoredElementsAreSkippedAndTheRestOpens)
{
    struct Case {
        const char* name;
        QString ribbonData;
        int views;
    };
    const QString good = wrapperText(shapeData(1, 1), 9, 0);
    // Elements that cannot be read are left out one by one and the good one survives. Odd numbers
    // are no reason to skip: zero or negative sizes, rotations such as 45, 360 or -90 and equal
    // positions all keep their elements.
    const Case cases[] = {
        {"ribbonData not JSON", QStringLiteral("[{"), 0},
        {"ribbonData not a list", QStringLiteral(R"({"a":1})"), 0},
        {"element data not JSON", good + QStringLiteral(", ") + wrapperText(QStringLiteral("{x"), 9, 1), 1},
        {"kind 12", good + QStringLiteral(", ") + wrapperText(shapeData(1, 1), 12, 1), 1},
        {"kind 99", good + QStringLiteral(", ") + wrapperText(shapeData(1, 1), 99, 1), 1},
        {"kind -1", good + QStringLiteral(", ") + wrapperText(shapeData(1, 1), -1, 1), 1},
        {"wrapper of wrong types", good + QStringLiteral(R"(, {"data":5,"position":"a","type":[]})"), 1},
        {"data of wrong types", good + QStringLiteral(", ") + wrapperText(QStringLiteral(R"({"x":"a","width":[]})"), 9, 1), 1},
        {"a list entry that is no object", good + QStringLiteral(", 7, null"), 1},
        {"zero and negative sizes", good + QStringLiteral(", ") + wrapperText(shapeData(1, 1, 0, -4), 9, 1), 2},
        {"odd rotations", wrapperText(shapeData(1, 1, 4, 4, 45), 9, 0) + QStringLiteral(", ")
                              + wrapperText(shapeData(1, 1, 4, 4, 360), 9, 1) + QStringLiteral(", ")
                              + wrapperText(shapeData(1, 1, 4, 4, -90), 9, 2), 3},
        {"equal positions", good + QStringLiteral(", ") + good, 2},
    };
    for (const Case& c : cases) {
        TemplateModel d = makeTemplateModel();
        // The case name steers the input: names that start with "ribbonData" give the whole text,
        // the others a list body that is put in brackets here.
        const bool whole = QString::fromUtf8(c.name).startsWith(QStringLiteral("ribbonData"));
        d.ribbonData = whole ? c.ribbonData : QLatin1Char('[') + c.ribbonData + QLatin1Char(']');
        auto models = std::make_shared<const QList<EditRibbonBaseModel>>(decodeLabelWrappers(d.ribbonData));
        // Built directly, with an empty label rectangle, so the frames are also checked for
        // staying finite without a real label size.
        EditAllRibbon list({d.localUUID, models, QRectF(), d.bgColorImgStr});
        EXPECT_EQ(list.getLastState().size(), c.views) << c.name;
        for (const auto& view : list.getLastState()) {
            const auto f = view->refreshLocaltionState();
            for (double v : {f.x, f.y, f.width, f.height})
                EXPECT_TRUE(std::isfinite(v)) << c.name;
        }
        // Runs commands over whatever was opened, with tags that may not exist and a band larger
        // than any board; even an empty list must still write some text.
        list.rotateRrbbon({0, 1, 2});
        list.checkRibbonInRect(QRectF(-1e9, -1e9, 2e9, 2e9));
        EXPECT_FALSE(list.getRibbonData().isEmpty()) << c.name;
        // The selection is kept under the label's id in a shared provider, so it is removed by
        // hand after the case.
        editTapRibbonViewModelProvider().remove(d.localUUID);
    }
}

TEST_F(EditAllRibbonTest, ViewsByTagComeInTheTagsOrderFirstOfEachTagAndUnknownTagsDropped)
{
    Label label({wrapperText(shapeData(0, 0), 9, 0), wrapperText(shapeData(20, 0), 9, 1), wrapperText(shapeData(40, 0), 9, 2)});
    // A second element with tag 0, added on top, to see which one a look-up by tag returns.
    EditRibbonBaseModel same = newShape(5, 5);
    same.useOrignalTag = true;
    same.tag = 0;
    label.list->addNewRibbon({same}, false, false);
    const EditRibbonViews all = label.views();
    ASSERT_EQ(all.size(), 4);
    ASSERT_EQ(all.at(3)->tag(), 0);
    // The result follows the given tags: 2, then 0, with 7 and -1 dropped, 0 again as it was asked
    // for twice, then 1. Both times tag 0 gives the first view, not the one on top.
    EXPECT_EQ(label.list->getAllRibbonWidget({2, 0, 7, -1, 0, 1}), (EditRibbonViews{all.at(2), all.at(0), all.at(0), all.at(1)}));
    EXPECT_EQ(label.list->getAllRibbonWidget({7, -1}), EditRibbonViews{});
    // No tags means all views, while the line above shows that only unknown tags mean none.
    EXPECT_EQ(label.list->getAllRibbonWidget({}), all);
}

TEST_F(EditAllRibbonTest, DuplicateTagsNeverCrashUndo)
{
    Label label({wrapperText(shapeData(0, 0), 9, 0)});
    EditRibbonBaseModel same = newShape(5, 5);
    same.useOrignalTag = true;
    same.tag = 0;
    label.list->addNewRibbon({same});
    clock.advance(100);
    EXPECT_EQ(label.views().size(), 2);
    // Two elements share tag 0, so undo and redo cannot tell them apart. The test therefore asks
    // that both calls succeed and something is left, not for an exact count.
    ASSERT_TRUE(label.list->undoRecord());
    clock.advance(50);
    ASSERT_TRUE(label.list->redoRecord());
    clock.advance(50);
    EXPECT_GE(label.views().size(), 1);
}

} // namespace

namespace {

TEST_F(EditAllRibbonTest, CtrlClicksAddAtTheEndOrRemoveWithoutTapping)
{
    Label label({wrapperText(QStringLiteral(R"({"x":0,"y":0,"width":4,"height":4,"shape":1})"), 9, 0),
                 wrapperText(QStringLiteral(R"({"x":9,"y":0,"width":4,"height":4,"shape":2})"), 9, 1)});
    // The panel state and the double-tap flag checked below are read from views that have been
    // built with the document.
    for (const auto& view : label.views())
        view->build(label.document.get());
    auto selection = editTapRibbonViewModelProvider().read(label.document->getLocalUUID());
    int publishes = 0;
    auto sub = selection->watch([&](const RibbonTagList&) { ++publishes; });
    selection->cancelTap();
    EXPECT_EQ(publishes, 0); // nothing selected: nothing published

    label.list->updateTapRibbonUI({label.at(1)});
    label.list->updateTapRibbonUI({label.at(0)}, true);
    // The selection keeps the order of the clicks, 1 before 0, not the order of the layers, and
    // the list of views beside it has to agree.
    EXPECT_EQ(label.selectedTags(), (QList<int>{1, 0}));
    EXPECT_EQ(label.list->selectRibbonData, (EditRibbonViews{label.at(1), label.at(0)}));
    EXPECT_EQ(label.at(0)->ribbonCombinedProvider->state().shape_type, 1); // tapped

    // Blanks the element's panel state, so a tap would show by filling in its shape type again.
    label.at(1)->ribbonCombinedProvider->setState({RibbonType::shape});
    label.list->updateTapRibbonUI({label.at(1)}, true, true);
    EXPECT_EQ(label.selectedTags(), QList<int>{0});
    EXPECT_FALSE(label.at(1)->ribbonCombinedProvider->state().shape_type.has_value()); // not tapped

    // Marks element 0 alone as being edited; clearing the selection below has to end that editing
    // too.
    label.list->doubleTapState2({}, {0});
    EXPECT_TRUE(label.at(0)->doubleTapRibbonViewModelProvider->state());
    EXPECT_FALSE(label.at(1)->doubleTapRibbonViewModelProvider->state());
    label.list->clearSelection();
    EXPECT_FALSE(label.at(0)->doubleTapRibbonViewModelProvider->state());
    EXPECT_TRUE(label.selectedTags().isEmpty());
    EXPECT_TRUE(label.list->selectRibbonData.isEmpty());
}

TEST_F(EditAllRibbonTest, ADoubleClickOnABoundElementStartsNoEditing)
{
    Label label({wrapperText(QStringLiteral(R"({"x":0,"y":0,"width":4,"height":4,"shape":1})"), 9, 0)});
    label.at(0)->build(label.document.get());
    QList<bool> focus;
    label.list->canvasFocus = [&](bool back) { focus.append(back); };
    // Stands for a label whose elements are bound to a data column. The double click then has to
    // stop before it sets the editing flag or touches the canvas focus.
    label.list->ribbonHasBindExcel = [](int) { return true; };
    label.list->doubleTapState2({}, {0});
    EXPECT_FALSE(label.at(0)->doubleTapRibbonViewModelProvider->state());
    EXPECT_TRUE(focus.isEmpty());
}

} // namespace
