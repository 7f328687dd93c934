/*
 * Checks the geometry of an element's frame: scaling between label and local units, conversion to
 * and from QRectF, and placement on a label's rectangle, then its text and JSON forms. All tests
 * start from the same small frame builder and compare against results worked out by hand.
 */
#include "pages/edit/models/base/edit_ribbon_location_model.h"

#include <gtest/gtest.h>

namespace {

// Position, tag and localUUID get non-default values so that a conversion which drops one of them
// can be noticed.
EditRibbonLocationModel frame(double x, double y, double w, double h, double rotation = 0)
{
    EditRibbonLocationModel f;
    f.x = x;
    f.y = y;
    f.width = w;
    f.height = h;
    f.rotation = rotation;
    f.position = 1;
    f.tag = 2;
    f.localUUID = "u";
    return f;
}

} // namespace

TEST(EditRibbonLocationModelTest, UnitConversions)
{
    const EditRibbonLocationModel mm = frame(5, 5, 28, 4.4);
    const EditRibbonLocationModel dots = EditRibbonLocationModelMMPT::updateToLocalData(mm);
    // The factor is 8: 5 becomes 40, 28 becomes 224 and 4.4 becomes 35.2. The way back divides by
    // the same factor.
    EXPECT_DOUBLE_EQ(dots.x, 40);
    EXPECT_DOUBLE_EQ(dots.width, 224);
    EXPECT_DOUBLE_EQ(dots.height, 35.2);
    EXPECT_EQ(dots.tag, 2);
    const EditRibbonLocationModel back = EditRibbonLocationModelMMPT::updateToNetData(dots);
    EXPECT_DOUBLE_EQ(back.height, 4.4);
    EXPECT_DOUBLE_EQ(back.width, 28);
}

TEST(EditRibbonLocationModelTest, Rectangles)
{
    const EditRibbonLocationModel f = frame(1, 2, 3, 4);
    // The second point is the far corner, not the size: 1 + 3 = 4 and 2 + 4 = 6.
    EXPECT_EQ(EditRibbonLocationModelRect::getRect(f), QRectF(QPointF(1, 2), QPointF(4, 6)));
    EXPECT_EQ(EditRibbonLocationModelRect::copyWithRect(frame(0, 0, 0, 0), QRectF(QPointF(1, 2), QPointF(4, 6))), f);
}

TEST(EditRibbonLocationModelTest, PlacementOnTheBoard)
{
    const QRectF label(1000, 1000, 400, 240);
    struct Case {
        double rotation;
        QRectF expected;
    };
    // The label's origin is added first, giving 1010, 1020. At 90 and 270 the sides swap about the
    // unchanged centre 1060, 1040, so a 40 by 100 box starts at 1040, 990. Other angles, even
    // 89.9, keep the unrotated box.
    const Case cases[] = {
        {0, QRectF(1010, 1020, 100, 40)},  {90, QRectF(1040, 990, 40, 100)},  {180, QRectF(1010, 1020, 100, 40)},
        {270, QRectF(1040, 990, 40, 100)}, {45, QRectF(1010, 1020, 100, 40)}, {89.9, QRectF(1010, 1020, 100, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        const EditRibbonLocationModel placed =
            EditRibbonLocationModelRect::updateWithLabelFrameAndRotate(frame(10, 20, 100, 40, c.rotation), label);
        EXPECT_EQ(EditRibbonLocationModelRect::getRect(placed), c.expected);
        EXPECT_EQ(placed.rotation, c.rotation);
    }
}

TEST(EditRibbonLocationModelTest, TextFormAndJson)
{
    const EditRibbonLocationModel f = frame(1, 2, 3, 4);
    EXPECT_EQ(f.toString(), "EditRibbonLocationModel(x: 1.0, y: 2.0, height: 4.0, width: 3.0, rotation: 0.0, position: 1, "
                            "tag: 2, isLock: false, isFreeDarg: false, localUUID: u)");
    // Unlike the text form, the JSON leaves out localUUID.
    EXPECT_EQ(JsonText::encode(f.toJson()),
              R"({"x":1.0,"y":2.0,"height":4.0,"width":3.0,"rotation":0.0,"position":1,"tag":2,"isLock":false,"isFreeDarg":false})");
}
