/*
 * Checks the state holders of the line and shape panels through their setters, their last state
 * and the JSON they write. Each holder is built from a model, changed through its setters and
 * compared with the expected values. The JSON checks compare lists of keys, so the order of the
 * keys counts as well as their names.
 */
#include "pages/edit/provider/ribbon/shape/edit_line_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/shape/edit_shape_ribbon_view_model.h"

#include "pages/edit/models/model_make_tool.h"
#include "support/json_keys.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

TEST(EditLineRibbonViewModel, WritesYBeforeXAndStoresThePanelRanges)
{
    EditLineRibbonViewModel h(makeLineModel());
    EditRibbonLocationModel f;
    f.x = 3;
    f.y = 4;
    // The line element writes y before x, while the shape element further down writes x first.
    EXPECT_EQ(keysOf(h.jsonModel(f)), (std::vector<std::string>{"y", "x", "width", "height", "lineThickness", "lineGap",
                                                                 "rotation", "isLock", "shape", "isFilled", "isDotted"}));
    // The panel's ranges: gap 0.3 to 5.0 mm, thickness 0.3 to 3.0 mm; the holder stores what it gets.
    for (double gap : {0.3, 5.0, 7.5}) {
        // 7.5 lies above the panel's gap range and 0.1 below its thickness range, so a limit
        // inside the setters would fail here.
        h.updatelineGap(gap);
        EXPECT_DOUBLE_EQ(h.lastState().lineGap, gap);
    }
    for (double thickness : {0.3, 3.0, 0.1}) {
        h.updatelineThickness(thickness);
        EXPECT_DOUBLE_EQ(h.lastState().lineThickness, thickness);
    }
    h.updateDotted(true);
    EXPECT_TRUE(h.lastState().isDotted);
    EXPECT_EQ(h.lastState().shape, 6);
}

TEST(EditShapeRibbonViewModel, SettersChangeOneFieldEach)
{
    const ShapeRibbonModel fresh = makeShapeModel();
    EXPECT_EQ(fresh.shape, 2);
    EditShapeRibbonViewModel h(fresh);
    h.updateShape(3);
    ShapeRibbonModel expected = fresh;
    expected.shape = 3;
    // Comparing the whole model also catches a setter that touches a second field.
    EXPECT_EQ(h.lastState(), expected);
    h.updateFill(true);
    h.updateDotted(true);  // no effect on a filled drawing, but stored and written
    h.updatelineThickness(1.2);
    h.updatelineGap(2.5);
    expected.isFilled = expected.isDotted = true;
    expected.lineThickness = 1.2;
    expected.lineGap = 2.5;
    EXPECT_EQ(h.lastState(), expected);
    const QString json = h.jsonModel(EditRibbonLocationModel{});
    EXPECT_EQ(keysOf(json), (std::vector<std::string>{"x", "y", "width", "height", "rotation", "shape", "isDotted",
                                                      "lineThickness", "lineGap", "isLock", "isFilled"}));
    EXPECT_EQ(nlohmann::json::parse(json.toStdString())["isDotted"], true);
}

TEST(EditShapeRibbonViewModel, UnknownShapeIsDrawnAsTheFirstShape)
{
    ShapeRibbonModel m;
    m.shape = 4;
    EXPECT_EQ(EditShapeRibbonViewModel(m).shapeOption(), ShapeOption::roundedRectangle);
    for (int value : {7, -1, 99}) {
        // Values off either end of the range share one fallback, star, while 4 has a shape of its
        // own.
        m.shape = value;
        EXPECT_EQ(EditShapeRibbonViewModel(m).shapeOption(), ShapeOption::star) << value;
    }
}
