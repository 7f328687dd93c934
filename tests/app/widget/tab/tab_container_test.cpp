/*
 * Checks a row of tabs above a page area: which tab a press hits, what is reported, and how the
 * page is swapped. make() passes one function per tab that builds its page, and tapAt() presses at
 * a point of the container. Tabs are 150 wide until they have to share the width, and the strip
 * above the page is 40 high.
 */
#include "widget/tab/tab_container.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TabContainerTest : public ::testing::Test {
protected:
    void make(int tabCount, int width = 1000)
    {
        TabContainerSettings s;
        for (int i = 0; i < tabCount; ++i) {
            s.tabs << QStringLiteral("Sheet%1").arg(i + 1);
            // A function is handed over rather than a finished widget, so a page can be built
            // again. The object name tells which page is showing.
            s.children.push_back([i] {
                auto* edit = new QLineEdit;
                edit->setObjectName(QStringLiteral("page%1").arg(i));
                return edit;
            });
        }
        s.tabExtent = 40;
        s.tabMaxLength = 150;
        s.color = Qt::white;
        s.selectedTextStyle = appTextStyle({.fontSize = 16});
        s.unselectedTextStyle = appTextStyle({.fontSize = 14});
        s.onChanged = [this](int i) { changes.push_back(i); };
        tabs = std::make_unique<TabContainer>(std::move(s));
        tabs->resize(width, 300);
        tabs->show();
    }
    // Sends a press with no release, because a tab is chosen as the button goes down. The default
    // y is the middle of the strip.
    void tapAt(int x, int y = 20) { QTest::mousePress(tabs.get(), Qt::LeftButton, {}, QPoint(x, y)); }

    std::vector<int> changes;
    std::unique_ptr<TabContainer> tabs;
};

TEST_F(TabContainerTest, TapGoingDownSelectsThePageAndReportsIt)
{
    make(3);
    // Three tabs of 150 end at 450, so 449 is still on the last one.
    tapAt(449);
    EXPECT_EQ(changes, std::vector<int>({2}));
    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_EQ(tabs->previousIndex(), 0);
    EXPECT_DOUBLE_EQ(tabs->progress(), 2);
    EXPECT_EQ(tabs->currentPage()->objectName(), QStringLiteral("page2"));
}

TEST_F(TabContainerTest, TapsThatChangeNothingReportNothing)
{
    // A press that hits no tab, or the one already selected, leaves the index at 0, even when
    // there are no tabs.
    const struct {
        int tabs;
        int x, y;
    } cases[] = {
        {3, 10, 20},    // the selected tab
        {3, 460, 20},   // beside the last tab
        {3, 200, 100},  // on the page
        {1, 10, 20},    // a single tab
        {0, 0, 20},     // no tabs
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tabs << " tabs at " << c.x << "," << c.y);
        changes.clear();
        make(c.tabs);
        tapAt(c.x, c.y);
        EXPECT_TRUE(changes.empty());
        EXPECT_EQ(tabs->selectedIndex(), 0);
    }
}

TEST_F(TabContainerTest, ManyTabsShareTheWidth)
{
    make(10);
    // Ten tabs of 150 would need 1500, so they share the 1000 and get 100 each.
    EXPECT_DOUBLE_EQ(tabs->tabLength(), 100);
    tapAt(950);
    EXPECT_EQ(changes, std::vector<int>({9}));
}

TEST_F(TabContainerTest, ChangingTheTabBuildsThePagesAnew)
{
    make(2);
    auto* page = qobject_cast<QLineEdit*>(tabs->currentPage());
    ASSERT_NE(page, nullptr);
    page->setText(QStringLiteral("typed"));
    tapAt(200);
    tapAt(10);
    // The page is fetched again because the first one was replaced while the other tab was shown.
    // The typed text is gone with it.
    auto* again = qobject_cast<QLineEdit*>(tabs->currentPage());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text(), QString());
    EXPECT_EQ(changes, std::vector<int>({1, 0}));
}

TEST_F(TabContainerTest, PageAreaSitsUnderTheStrip)
{
    make(2);
    // The strip takes 40 of the height of 300, which leaves 260 for the page.
    EXPECT_EQ(tabs->currentPage()->parentWidget()->geometry(), QRect(0, 40, 1000, 260));
}

} // namespace
