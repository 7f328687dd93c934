/*
 * Drives the whole home page in a window with the fake label source: how its areas share the
 * space, which content page or layer is visible, how new labels are asked for, and the line
 * printed once resizing has ended. Clicks go to the real menu rows and tab strip, and the results
 * are read from the page or from the providers it shares with them. The base fixture resets those
 * providers before the page is built, so each test starts on myTemplate with home in front.
 */
#include "home_fixture.h"
#include "manager/screen/layout_constants.h"
#include "pages/home/home.h"
#include "pages/home/provider/home_size_notifier.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/left_menu_widget.h"

namespace {

class HomeTest : public HomeFixture {
protected:
    HomeTest()
    {
        // The window is the parent and deletes the page with itself, so the home pointer here does
        // not own it.
        home = new Home({.labels = &labels, .onNewLabel = [this] { ++newLabelAsks; }}, window.get());
        home->setGeometry(0, 0, 1530, 920);
        home->show();
    }

    FakeLabelTabs labels;
    Home* home = nullptr;
    int newLabelAsks = 0;
};

} // namespace

TEST_F(HomeTest, TheContentAreaLiesBetweenTheColumnsBelowTheStrip)
{
    for (QSize size : {QSize(1530, 920), QSize(1920, 1080), QSize(1700, 1000)}) {
        home->resize(size);
        // The middle gets what the two columns leave. Their sum is rounded once, which can differ
        // from rounding each: two columns of 100.5 take 201 pixels together but 202 when rounded
        // separately.
        const int c = size.width() - qRound(kHomeLeftTabWidth() + kHomeRightTabWidth());
        const int d = size.height() - qRound(kLabelListWidgetHeight());
        EXPECT_EQ(home->contentSize(), QSize(c, d));
        EXPECT_EQ(home->shownContentPage()->geometry(),
                  QRect(qRound(kHomeLeftTabWidth()), qRound(kLabelListWidgetHeight()), c, d));
        EXPECT_EQ(home->rightColumn()->geometry(),
                  QRect(qRound(kHomeLeftTabWidth()) + c, qRound(kLabelListWidgetHeight()), qRound(kHomeRightTabWidth()), d));
        EXPECT_EQ(home->menu()->geometry().height(), d);
        EXPECT_EQ(home->tabStrip()->geometry(), QRect(0, 0, size.width(), qRound(kLabelListWidgetHeight())));
        // The editor layer spans the full width below the strip, columns included, unlike the
        // content page, which is c wide.
        EXPECT_EQ(home->editorLayer()->geometry(), QRect(0, qRound(kLabelListWidgetHeight()), size.width(), d));
        // The board of a label opened now gets the whole home area.
        EXPECT_EQ(homeSizeProvider().read()->size(), QSizeF(size));
    }
}

TEST_F(HomeTest, TheMenuPicksThePageAndTheHomePageKeepsIt)
{
    EXPECT_EQ(home->shownContentPage(), home->contentPage(HomeMenuType::myTemplate));
    EXPECT_TRUE(home->contentPage(HomeMenuType::myTemplate)->isVisible());
    // Finds the row by its type, so the test does not depend on the order of the rows.
    for (HomeMenuRow* row : home->menu()->rows())
        if (row->type() == HomeMenuType::printHistory)
            click(row);
    EXPECT_TRUE(home->contentPage(HomeMenuType::printHistory)->isVisible());
    EXPECT_FALSE(home->contentPage(HomeMenuType::myTemplate)->isVisible());

    // Opening a label and going back home leaves the print history selected.
    homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
    // The logo has no widget of its own in this test; the click goes to the strip at the centre of
    // the logo's box.
    click(home->tabStrip(), home->tabStrip()->logoBox().center());
    EXPECT_TRUE(home->contentPage(HomeMenuType::printHistory)->isVisible());
}

TEST_F(HomeTest, TheEditorLayerIsOffStageWhileHomeIsInFront)
{
    EXPECT_FALSE(home->editorLayer()->isVisible());
    homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
    EXPECT_TRUE(home->editorLayer()->isVisible());
    homeEditorBoardSwitchViewModelProvider().read()->showHome(true);
    EXPECT_FALSE(home->editorLayer()->isVisible());
    // Off stage it stays in the tree.
    EXPECT_EQ(home->editorLayer()->parentWidget(), home);
}

TEST_F(HomeTest, NewLabelFromTheMenuAndTheAddButton)
{
    for (HomeMenuRow* row : home->menu()->rows())
        if (row->type() == HomeMenuType::newTemplate)
            click(row);
    click(home->tabStrip()->addButton());
    // One request comes from the menu row and one from the add button. The menu state stays on
    // myTemplate because newTemplate starts an action and has no page to select.
    EXPECT_EQ(newLabelAsks, 2);
    EXPECT_EQ(homeMenuSwitchViewModelProvider().read()->state(), HomeMenuType::myTemplate);
}

TEST_F(HomeTest, OneEndOfResizeLineThreeHundredMillisecondsAfterTheLastChange)
{
    // Capturing starts before the first resize, so a line printed too early for 1300 or 1310 would
    // land in the first capture.
    testing::internal::CaptureStdout();
    for (int w : {1300, 1310, 1320}) {
        window->resize(w, 800);
        clock.advance(100);
    }
    window->resize(1320, 800);  // the same size again changes nothing
    // The loop already let 100 ms pass after the change to 1320, so this makes 299 ms. Had the
    // repeated resize restarted the wait, only 199 ms would count and the line would be missing
    // after the next step.
    clock.advance(299 - 100);
    const std::string early = testing::internal::GetCapturedStdout();
    EXPECT_EQ(early.find("窗口缩放结束"), std::string::npos);
    // Reading the captured text ends the capture, so a second one is needed for the last
    // millisecond.
    testing::internal::CaptureStdout();
    clock.advance(1);
    const std::string out = testing::internal::GetCapturedStdout();
    // Comparing the whole text also proves that there is one line, with the final size, and none
    // for the sizes in between.
    EXPECT_EQ(out, "窗口缩放结束，当前窗口大小: 1320 x 800\n");
}
