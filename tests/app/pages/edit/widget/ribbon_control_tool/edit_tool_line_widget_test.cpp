/*
 * Tests the property panel of a line element: width, gap and dotted style. Changing the width also
 * resizes the frame across the line, and which side that is depends on the rotation. The tests
 * compare the stored model, the frame and the number of steps after advancing the clock. Width and
 * gap differ on purpose: confirming an unchanged width records nothing, while each confirmed gap
 * is a step.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_line_widget.h"

#include "app/pages/edit/widget/ribbon_control_tool/element_panel_fixture.h"
#include "pages/edit/provider/ribbon/shape/edit_line_ribbon_view_model.h"
#include "pages/edit/widget/ribbon_control_tool/line_style_block.h"
#include "pages/edit/widget/ribbon_control_tool/panel_num_field.h"

namespace {

class LinePanelTest : public ElementPanelFixture {
protected:
    LinePanelTest()
    {
        // The height of 1.25 is the line width of 0.4 plus the 0.85 that the frame adds to it.
        line = add(R"({"x":2,"y":20,"width":20,"height":1.25,"rotation":0,"lineThickness":0.4,"lineGap":0.4,"shape":6})", 10);
        panel = panelOf<EditToolLineWidget>(line);
    }
    LineRibbonModel record() const
    {
        return dynamic_cast<EditLineRibbonViewModel*>(line->ribbonViewModel.get())->lastState();
    }

    std::shared_ptr<EditRibbonBaseWidget> line;
    EditToolLineWidget* panel = nullptr;
};

TEST_F(LinePanelTest, TheWidthSetsTheFrameAcrossTheLineAndKeepsItsLength)
{
    ASSERT_TRUE(panel);
    struct Case {
        double rotation;
        double thickness;
        double across;
    };
    // (t + 0.85) mm in board units.
    const Case cases[] = {{0, 0.3, 9.190944881889763}, {0, 3.0, 30.76968503937008}, {90, 1.0, (1.0 + 0.85) / 25.4 * 203},
                          {270, 2.5, (2.5 + 0.85) / 25.4 * 203}, {180, 0.3, 9.190944881889763},
                          // Turned by any other angle only the drawing turns: the height lies across.
                          {45, 1.0, (1.0 + 0.85) / 25.4 * 203}, {225, 2.0, (2.0 + 0.85) / 25.4 * 203}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        // Goes back to 0 before setting the size, because only there is 160 sure to be the length.
        // The rotation set afterwards turns the frame at 90 and 270, so the length then lies in
        // its height.
        line->localtionViewModel()->updateRotation(0);
        line->localtionViewModel()->updateSize(QSizeF(160, 10));
        if (c.rotation != 0)
            line->localtionViewModel()->updateRotation(c.rotation);
        const EditRibbonLocationModel before = frameOf(line);
        const int steps0 = steps();
        panel->commitThickness(c.thickness);
        clock.advance(200);
        const EditRibbonLocationModel after = frameOf(line);
        EXPECT_DOUBLE_EQ(record().lineThickness, c.thickness);
        EXPECT_EQ(after.x, before.x);
        EXPECT_EQ(after.y, before.y);
        const bool onItsSide = c.rotation == 90 || c.rotation == 270;
        // The length is the height on its side, the width otherwise; it never changes.
        EXPECT_EQ(onItsSide ? after.height : after.width, onItsSide ? before.height : before.width);
        EXPECT_EQ(onItsSide ? after.width : after.height, c.across);
        EXPECT_EQ(steps(), steps0 + 1);
    }
}

TEST_F(LinePanelTest, AStoredLineAtAnAngleThatIsNoQuarterTurnKeepsItsLength)
{
    // Stored at -90 its frame was not turned: the line lies along the width, as the board draws it.
    const auto stored =
        add(R"({"x":2,"y":30,"width":20,"height":1.25,"rotation":-90,"lineThickness":0.4,"lineGap":0.4,"shape":6})", 10);
    auto* storedPanel = panelOf<EditToolLineWidget>(stored);
    ASSERT_TRUE(storedPanel);
    const EditRibbonLocationModel before = frameOf(stored);
    ASSERT_DOUBLE_EQ(before.width, 160);
    storedPanel->commitThickness(1.0);
    clock.advance(200);
    EXPECT_DOUBLE_EQ(frameOf(stored).width, 160);
    EXPECT_DOUBLE_EQ(frameOf(stored).height, EditToolLineWidget::frameThickness(1.0));
}

TEST_F(LinePanelTest, AnUnchangedWidthRecordsNothingAndUndoRestoresWidthAndFrame)
{
    const EditRibbonLocationModel before = frameOf(line);
    const int steps0 = steps();
    // 0.4 is the value already stored, so neither a step nor a recalculated frame may follow.
    panel->commitThickness(0.4);
    clock.advance(200);
    EXPECT_EQ(steps(), steps0);
    EXPECT_EQ(frameOf(line), before);

    // Typed and confirmed with Enter: the loss of focus after it is the same action.
    enter(panel->styleBlock()->thicknessField()->field(), QStringLiteral("1.2"));
    clock.advance(200);
    EXPECT_EQ(steps(), steps0 + 1);
    EXPECT_DOUBLE_EQ(record().lineThickness, 1.2);
    EXPECT_NE(frameOf(line).height, before.height);
    ASSERT_TRUE(model->allRibbonProvider->undoRecord());
    clock.advance(200);
    EXPECT_DOUBLE_EQ(record().lineThickness, 0.4);
    // The height has been through a step and back, so it is compared with a small tolerance
    // instead of exactly.
    EXPECT_NEAR(frameOf(line).height, before.height, 1e-9);
}

TEST_F(LinePanelTest, TheGapRecordsEveryCommitAndSurvivesTheLineStyle)
{
    const int steps0 = steps();
    enter(panel->styleBlock()->gapField()->field(), QStringLiteral("0.4"));
    clock.advance(200);
    EXPECT_EQ(steps(), steps0 + 1); // unchanged, still one step
    // 7 is above the largest gap and is stored as 5.0, which the changes of style below must keep.
    enter(panel->styleBlock()->gapField()->field(), QStringLiteral("7"));
    clock.advance(200);
    EXPECT_DOUBLE_EQ(record().lineGap, 5.0);
    EXPECT_EQ(steps(), steps0 + 2);
    // Three changes without advancing the clock in between are still three steps, which with the
    // two gap commits makes five.
    panel->chooseDotted(true);
    panel->chooseDotted(false);
    panel->chooseDotted(true);
    clock.advance(200);
    EXPECT_TRUE(record().isDotted);
    EXPECT_DOUBLE_EQ(record().lineGap, 5.0);
    EXPECT_EQ(steps(), steps0 + 5);
}

} // namespace
