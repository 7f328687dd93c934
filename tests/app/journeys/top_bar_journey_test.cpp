// The top tool bar's guides switch through the real window: a drag that ends just short of a
// neighbour's edge snaps onto it while the guides are on, and ends where the pointer says once
// the switch has turned them off.
#include "app/journeys/editor_journey.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "widget/views/switch_button.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TopBarJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
        // Nothing else lines up with the moved square's right edge on its way: not the label's
        // edges or centre, nor the other square's centre.
        ASSERT_TRUE(editor.open(EditorJourney::labelWith(
            {EditorJourney::rectangle(2, 3, 6, 6), EditorJourney::rectangle(14, 17, 6, 6)}, 50, 30)));
        const QList<int> tags = editor.tags();
        ASSERT_EQ(tags.size(), 2);
        moved = tags[0];
        still = tags[1];
    }

    EditorTopToolBar* bar() const { return editor.board()->findChild<EditorTopToolBar*>(); }
    // Drags the moved square right, a pixel at a time as a hand does, until its right edge lies
    // `gap` board units before the other square's left edge, as far as whole pixels allow.
    void dragToShortOf(double gap)
    {
        const double by = editor.box(still).left() - gap - editor.box(moved).right();
        const int pixels = int(std::lround(by * editor.zoom()));
        editor.drag(editor.centre(moved), QPoint(pixels, 0), pixels);
    }
    void dragBack()
    {
        const int pixels = int(std::lround(40 * editor.zoom()));
        editor.drag(editor.centre(moved), QPoint(-pixels, 0), pixels);
    }

    JourneyApp app;
    EditorJourney editor{app};
    int moved = -1;
    int still = -1;
};

} // namespace

TEST_F(TopBarJourney, TheGuidesSwitchTurnsSnappingOffAndOn)
{
    constexpr double kGap = 1.5;  // board units, within the snapping distance
    SwitchButton* guides = bar()->guidesSwitch();
    ASSERT_NE(guides, nullptr);
    ASSERT_TRUE(guides->value());
    dragToShortOf(kGap);
    EXPECT_NEAR(editor.box(moved).right(), editor.box(still).left(), 1e-6) << "no snap with the guides on";

    dragBack();
    editor.click(guides);
    ASSERT_FALSE(bar()->guidesSwitch()->value());
    dragToShortOf(kGap);
    EXPECT_NEAR(editor.box(still).left() - editor.box(moved).right(), kGap, 1) << "snapped with the guides off";
    EXPECT_GT(editor.box(still).left() - editor.box(moved).right(), 0.25);

    dragBack();
    editor.click(bar()->guidesSwitch());
    ASSERT_TRUE(bar()->guidesSwitch()->value());
    dragToShortOf(kGap);
    EXPECT_NEAR(editor.box(moved).right(), editor.box(still).left(), 1e-6);
}
