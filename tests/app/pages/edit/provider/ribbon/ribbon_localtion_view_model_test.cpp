/*
 * Checks the holder of an element's frame, that is its position, size, rotation and flags. Setters
 * change the state in place, and updateRotation also exchanges the sides unless told not to.
 * oringalLocationModel converts the frame to millimetres relative to the label's rectangle by
 * dividing by eight, after turning a box at 90 or 270 degrees back. The family shares one holder
 * between equal keys and drops it when its last watcher goes.
 */
#include "pages/edit/provider/ribbon/ribbon_localtion_view_model.h"

#include <gtest/gtest.h>

namespace {

// position, tag and localUUID get recognisable values so the tests can tell what is carried over
// from the key.
EditRibbonLocationModel frame(double x, double y, double w, double h, double rotation = 0)
{
    EditRibbonLocationModel f;
    f.x = x;
    f.y = y;
    f.width = w;
    f.height = h;
    f.rotation = rotation;
    f.position = 3;
    f.tag = 7;
    f.localUUID = QStringLiteral("key-uuid");
    return f;
}

TEST(RibbonLocaltionViewModel, BuildKeepsTheKeyWithAFreshLocalUUID)
{
    RibbonLocaltionViewModel holder(frame(1, 2, 3, 4));
    const EditRibbonLocationModel first = holder.getLastState();
    EXPECT_EQ(first.x, 1);
    EXPECT_EQ(first.tag, 7);
    EXPECT_EQ(first.position, 3);
    EXPECT_NE(first.localUUID, QStringLiteral("key-uuid"));
    // 36 is the length of a UUID written with hyphens and without braces; the holder makes its own
    // and does not take the key's.
    EXPECT_EQ(first.localUUID.size(), 36);
}

TEST(RibbonLocaltionViewModel, TurningExchangesTheSidesAboutTheCentreWhateverTheAngle)
{
    RibbonLocaltionViewModel holder(frame(100, 100, 80, 40));
    // The box 80 by 40 at (100, 100) has its centre at (140, 120). With the sides exchanged it is
    // 40 by 80 and starts at (140 - 20, 120 - 40) = (120, 80). Even a half turn exchanges them.
    holder.updateRotation(180);
    const auto turned = holder.getLastState();
    EXPECT_EQ(turned.rotation, 180);
    EXPECT_EQ(turned.x, 120);
    EXPECT_EQ(turned.y, 80);
    EXPECT_EQ(turned.width, 40);
    EXPECT_EQ(turned.height, 80);

    RibbonLocaltionViewModel plain(frame(100, 100, 80, 40));
    // With false only the angle is stored; position and size stay.
    plain.updateRotation(90, false);
    const auto set = plain.getLastState();
    EXPECT_EQ(set.rotation, 90);
    EXPECT_EQ(set.x, 100);
    EXPECT_EQ(set.width, 80);
}

TEST(RibbonLocaltionViewModel, SettersChangeOnlyTheirField)
{
    RibbonLocaltionViewModel holder(frame(10, 20, 30, 40));
    // updateDX and updateDY add to the position, giving 10 + 5 and 20 - 5, while updateW sets the
    // width outright.
    holder.updateDX(5);
    holder.updateDY(-5);
    holder.updateW(33);
    holder.updateFreeDarg(true);
    const auto f = holder.getLastState();
    EXPECT_EQ(f.x, 15);
    EXPECT_EQ(f.y, 15);
    EXPECT_EQ(f.width, 33);
    EXPECT_EQ(f.height, 40);
    EXPECT_TRUE(f.isFreeDarg);
    EXPECT_EQ(f.tag, 7);
    holder.updateRect(QRectF(1, 2, 3, 4));
    EXPECT_EQ(EditRibbonLocationModelRect::getRect(holder.getLastState()), QRectF(1, 2, 3, 4));
}

struct DocumentFormCase {
    double rotation;
    double x, y, width, height; // expected millimetres
};

class DocumentForm : public ::testing::TestWithParam<DocumentFormCase> {};

// A box 40 × 80 at (120, 80) on a label whose rectangle starts at (20, 40).
TEST_P(DocumentForm, TurnsBackOnlyAtQuarterTurnsAndDividesByEight)
{
    const auto c = GetParam();
    RibbonLocaltionViewModel holder(frame(120, 80, 40, 80, c.rotation));
    // At 0 degrees the offset is (100, 40), which gives 12.5 and 5. At 90 the box is first turned
    // back about its centre (140, 120) to 80 by 40 at (100, 100); less the label's origin that is
    // (80, 60), which gives 10 and 7.5 with a size of 10 by 5.
    const auto mm = holder.oringalLocationModel(QRectF(20, 40, 400, 240));
    EXPECT_DOUBLE_EQ(mm.x, c.x);
    EXPECT_DOUBLE_EQ(mm.y, c.y);
    EXPECT_DOUBLE_EQ(mm.width, c.width);
    EXPECT_DOUBLE_EQ(mm.height, c.height);
    EXPECT_EQ(mm.rotation, c.rotation);
    EXPECT_EQ(mm.tag, 7);
}

// Only exactly 90 and 270 are turned back. -90 is not brought into the range from 0 to 360 first
// and is treated like 0, as are 45 and 180.
INSTANTIATE_TEST_SUITE_P(Rotations, DocumentForm,
                         ::testing::Values(DocumentFormCase{90, 10, 7.5, 10, 5}, DocumentFormCase{270, 10, 7.5, 10, 5},
                                           DocumentFormCase{180, 12.5, 5, 5, 10}, DocumentFormCase{0, 12.5, 5, 5, 10},
                                           DocumentFormCase{45, 12.5, 5, 5, 10}, DocumentFormCase{-90, 12.5, 5, 5, 10}));

TEST(RibbonLocaltionViewModel, DocumentFormUsesTheGetterThenTheOrigin)
{
    RibbonLocaltionViewModel holder(frame(80, 80, 16, 16));
    EXPECT_EQ(holder.oringalLocationModel().x, 10); // no rectangle at all: relative to the board
    // The getter serves calls without a rectangle: (80 - 40) / 8 = 5. A rectangle passed in goes
    // before it, which gives 80 / 8 = 10 again.
    holder.labelBgRectGetter = [] { return QRectF(40, 0, 100, 100); };
    EXPECT_EQ(holder.oringalLocationModel().x, 5);
    EXPECT_EQ(holder.oringalLocationModel(QRectF(0, 0, 1, 1)).x, 10);
}

TEST(RibbonLocaltionViewModel, GetLastStateIsACopy)
{
    RibbonLocaltionViewModel holder(frame(1, 1, 1, 1));
    auto copy = holder.getLastState();
    copy.x = 99;
    EXPECT_EQ(holder.getLastState().x, 1);
}

TEST(RibbonLocaltionViewModelFamily, EqualKeysShareAHolderThatGoesWhenUnwatched)
{
    auto& family = ribbonLocaltionViewModelProvider();
    const auto key = frame(5, 5, 5, 5);
    auto a = family.read(key);
    EXPECT_EQ(a, family.read(key));
    auto other = key;
    // The UUID counts in the key even though a holder replaces it in its own state.
    other.localUUID = QStringLiteral("another");
    EXPECT_NE(a, family.read(other));
    {
        // The subscription ends with the inner block, and the family then drops the entry although
        // the test still holds a pointer to the holder. The other key was never watched and needs
        // the explicit remove.
        auto sub = family.watch(key, [](const EditRibbonLocationModel&) {});
    }
    EXPECT_FALSE(family.contains(key));
    family.remove(other);
}

} // namespace
