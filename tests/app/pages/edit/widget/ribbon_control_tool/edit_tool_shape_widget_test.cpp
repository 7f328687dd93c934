/*
 * Checks the shape panel's kind switch, line fields, fill and dash controls against the element's
 * record, frame and undo steps. An action changes the record through the panel, and its step is
 * counted after the clock has moved 200 ms. Cases in a loop share one element, so each starts from
 * the state the one before left. The line width and the line gap differ on purpose in the checks:
 * confirming an unchanged gap is a step, confirming an unchanged width is not.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_shape_widget.h"

#include "app/pages/edit/widget/ribbon_control_tool/element_panel_fixture.h"
#include "pages/edit/provider/ribbon/shape/edit_shape_ribbon_view_model.h"
#include "pages/edit/widget/ribbon_control_tool/line_style_block.h"
#include "pages/edit/widget/ribbon_control_tool/panel_num_field.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"
#include "widget/qty/input_num_widget.h"
#include "widget/views/switch_button.h"

namespace {

class ShapePanelTest : public ElementPanelFixture {
protected:
    ShapePanelTest()
    {
        shape = add(R"({"x":5,"y":5,"width":20,"height":10,"rotation":0,"shape":5,"lineThickness":0.3,"lineGap":0.4})", 9);
        panel = panelOf<EditToolShapeWidget>(shape);
    }
    // Throws nothing on a wrong type: the pointer cast would give null, so this relies on the
    // element being a shape.
    ShapeRibbonModel record() const
    {
        return dynamic_cast<EditShapeRibbonViewModel*>(shape->ribbonViewModel.get())->lastState();
    }

    std::shared_ptr<EditRibbonBaseWidget> shape;
    EditToolShapeWidget* panel = nullptr;
};

TEST_F(ShapePanelTest, TheSegmentsOfferTheFourKindsAndACircleTakesTheSmallerSide)
{
    ASSERT_TRUE(panel);
    const EditRibbonLocationModel start = frameOf(shape);
    ASSERT_DOUBLE_EQ(start.width, 160); // 20 × 10 mm
    ASSERT_DOUBLE_EQ(start.height, 80);
    struct Case {
        int segment;
        int kind;
        double side;
    };
    // Circle first: 10 × 10 mm at the same corner; the others keep that frame.
    const Case cases[] = {{0, 2, 80}, {1, 3, 80}, {2, 4, 80}, {3, 5, 80}, {0, 2, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        const int before = steps();
        QTest::mouseClick(panel->shapeSwitch(), Qt::LeftButton, {}, panel->shapeSwitch()->segmentRect(c.segment).center());
        clock.advance(200);
        EXPECT_EQ(record().shape, c.kind);
        EXPECT_EQ(shape->ribbonCombinedProvider->state().shape_type, std::optional<int>(c.kind));
        const EditRibbonLocationModel now = frameOf(shape);
        EXPECT_EQ(now.x, start.x);
        EXPECT_EQ(now.y, start.y);
        EXPECT_EQ(now.width, c.side);
        EXPECT_EQ(now.height, c.side);
        EXPECT_EQ(steps(), before + 1); // also the circle on a square frame
    }
}

TEST_F(ShapePanelTest, OneUndoAfterTheCircleRestoresKindAndFrame)
{
    // The argument is the kind, not the segment: 2 is the circle, which the switch has at index 0.
    panel->chooseShape(2);
    clock.advance(200);
    // A single undo has to bring back both values, so the kind and the squared frame must lie in
    // the same step.
    ASSERT_TRUE(model->allRibbonProvider->undoRecord());
    clock.advance(200);
    EXPECT_EQ(record().shape, 5);
    EXPECT_NEAR(frameOf(shape).width, 160, 1e-9);
    EXPECT_NEAR(frameOf(shape).height, 80, 1e-9);
}

TEST_F(ShapePanelTest, TheWidthRecordsOnlyChangesAndTheGapEveryCommit)
{
    QLineEdit* width = panel->styleBlock()->thicknessField()->field();
    QLineEdit* gap = panel->styleBlock()->gapField()->field();
    struct Case {
        QLineEdit* field;
        const char* typed;
        double thickness;
        double gapValue;
        int newSteps;
    };
    // The width is held within 0.3 to 3 and the gap within 0.3 to 5. The expected values build up
    // from row to row: once "9" has stored 3.0, the gap rows still expect a width of 3.0.
    const Case cases[] = {
        {width, "0.3", 0.3, 0.4, 0}, // unchanged
        {width, "0.1", 0.3, 0.4, 0}, // clamped to the unchanged minimum
        {width, "1.5", 1.5, 0.4, 1}, {width, "9", 3.0, 0.4, 1},
        {gap, "0.4", 3.0, 0.4, 1}, // unchanged, still a step
        {gap, "7", 3.0, 5.0, 1},   {gap, "0.1", 3.0, 0.3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = steps();
        enter(c.field, QLatin1String(c.typed));
        clock.advance(200);
        EXPECT_DOUBLE_EQ(record().lineThickness, c.thickness);
        EXPECT_DOUBLE_EQ(record().lineGap, c.gapValue);
        EXPECT_EQ(steps(), before + c.newSteps);
    }
    // The down arrow at the minimum leaves the width as it is and records nothing.
    panel->commitThickness(0.3);
    clock.advance(200);
    const int before = steps();
    panel->styleBlock()->thicknessField()->frame()->input()->minus();
    clock.advance(200);
    EXPECT_DOUBLE_EQ(record().lineThickness, 0.3);
    EXPECT_EQ(steps(), before);
}

TEST_F(ShapePanelTest, FillAndDashesRecordAndLeaveTheFrame)
{
    const EditRibbonLocationModel start = frameOf(shape);
    const int before = steps();
    QTest::mouseClick(panel->fillSwitch(), Qt::LeftButton, {}, panel->fillSwitch()->switchRect().center().toPoint());
    panel->chooseDotted(true);
    clock.advance(200);
    EXPECT_TRUE(record().isFilled);
    EXPECT_TRUE(panel->fillSwitch()->value());
    EXPECT_TRUE(record().isDotted);
    EXPECT_DOUBLE_EQ(record().lineGap, 0.4);
    EXPECT_EQ(panel->styleBlock()->styleSwitch()->value(), 1);
    EXPECT_EQ(frameOf(shape), start);
    // One step for the fill and one for the dashes, although no time passed between the two
    // actions.
    EXPECT_EQ(steps(), before + 2);
}

} // namespace
