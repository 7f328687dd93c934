/*
 * Tests the strip of label tabs at the top of the home page: tab width and position, which tab is
 * active, and where clicks on a tab, its cross, the logo and the add button lead. A click reaches
 * the fake source, which records it and changes the current id, and the tests then ask the strip
 * for its tabs again. Whether a tab may look active also depends on the shared editor-board
 * provider, which says if home is in front.
 */
#include "home_fixture.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/label_tab_widget.h"

#include <QCoreApplication>

namespace {

class TabStripTest : public HomeFixture {
protected:
    // Called by the tests instead of the constructor, so that labels and the current id can be in
    // place before the strip first reads them.
    void makeStrip()
    {
        strip = new HomeTopLabelListWidget(kLabelListWidgetHeight(), &labels, [this] { ++addAsks; }, window.get());
        strip->setGeometry(0, 0, window->width(), strip->height());
        strip->show();
    }
    // Carries out pending deleteLater() calls without a running event loop. Fetch the tabs again
    // afterwards, as pointers taken before may be gone.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    FakeLabelTabs labels;
    HomeTopLabelListWidget* strip = nullptr;
    int addAsks = 0;
};

} // namespace

TEST_F(TabStripTest, EveryTabHasTheWidthThatFitsFiveAtTheSmallestWindow)
{
    EXPECT_NEAR(labelTabWidth(), uiRatio(239.4), 1e-9);
    labels.labels = {{"a", "u1"}};
    makeStrip();
    ASSERT_EQ(strip->tabs().size(), 1u);
    // The computed width is fractional, while a widget has whole pixels, hence the rounding here
    // and the near comparison above.
    EXPECT_EQ(strip->tabs()[0]->width(), qRound(uiRatio(239.4)));
    // An item 25 high is centred: what is left of the strip's height is split evenly above and
    // below it.
    EXPECT_EQ(strip->getTop(25), (kLabelListWidgetHeight() - 25) / 2);
}

TEST_F(TabStripTest, NoLabelsLeavesTheAddButtonAtTheBandsLeftEdge)
{
    makeStrip();
    EXPECT_TRUE(strip->tabs().empty());
    // The band for the tabs starts where the left column ends, so with no tabs the button sits
    // exactly there.
    EXPECT_EQ(strip->addButton()->x(), qRound(kHomeLeftTabWidth()));
    click(strip->addButton());
    EXPECT_EQ(addAsks, 1);
}

TEST_F(TabStripTest, OnlyTheCurrentTabIsActiveAndOnlyWhileTheEditorIsInFront)
{
    labels.labels = {{"first", "u1"}, {"second", "u2"}};
    labels.setCurrent("u2");
    makeStrip();
    ASSERT_EQ(strip->tabs().size(), 2u);
    LabelTabWidget* first = strip->tabs()[0];
    LabelTabWidget* second = strip->tabs()[1];
    EXPECT_EQ(second->x(), first->x() + first->width());

    // Home page in front: no tab is active, every separator shows.
    EXPECT_FALSE(first->active());
    EXPECT_FALSE(second->active());
    EXPECT_TRUE(second->separatorShown());

    // u2 has been current since before the strip was built, so this change of the provider alone
    // makes its tab active and hides its separator.
    homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
    EXPECT_FALSE(first->active());
    EXPECT_TRUE(first->separatorShown());
    EXPECT_TRUE(second->active());
    EXPECT_FALSE(second->separatorShown());
}

TEST_F(TabStripTest, ATabClickShowsItsBoardAndTheLogoBringsBackHome)
{
    labels.labels = {{"first", "u1"}, {"second", "u2"}};
    labels.setCurrent("u2");
    makeStrip();
    // Aims a third of the way across, on the tab itself and away from the cross, which closes the
    // label instead.
    click(strip->tabs()[0], QPoint(strip->tabs()[0]->width() / 3, strip->height() / 2));
    settle();
    // The index stays at its default of -1, matching what showEditor records, since Call compares
    // both fields.
    const std::vector<FakeLabelTabs::Call> shown{{"u1"}};
    EXPECT_EQ(labels.shown, shown);
    EXPECT_FALSE(homeEditorBoardSwitchViewModelProvider().read()->state());
    ASSERT_EQ(strip->tabs().size(), 2u);
    EXPECT_TRUE(strip->tabs()[0]->active());

    click(strip, strip->logoBox().center());
    EXPECT_TRUE(homeEditorBoardSwitchViewModelProvider().read()->state());
    EXPECT_FALSE(strip->tabs()[0]->active());
}

TEST_F(TabStripTest, TheCrossClosesItsLabelWithoutSelectingIt)
{
    labels.labels = {{"first", "u1"}, {"second", "u2"}};
    labels.setCurrent("u2");
    makeStrip();
    LabelTabWidget* second = strip->tabs()[1];
    click(second, second->closeButtonBox().center());
    settle();
    // The cross reports id and position: u2 is the second tab, so index 1. The fake then makes u1
    // current on its own, which is why shown stays empty below.
    const std::vector<FakeLabelTabs::Call> closed{{"u2", 1}};
    EXPECT_EQ(labels.closed, closed);
    EXPECT_TRUE(labels.shown.empty());
    EXPECT_TRUE(homeEditorBoardSwitchViewModelProvider().read()->state());
    ASSERT_EQ(strip->tabs().size(), 1u);
    EXPECT_EQ(strip->tabs()[0]->label().localUUID, "u1");
    // The add button follows the last tab without a gap, so it has moved left by one tab.
    EXPECT_EQ(strip->addButton()->x(), strip->tabs()[0]->x() + strip->tabs()[0]->width());
}

TEST_F(TabStripTest, ALongNameIsCutAndTheTooltipKeepsItWhole)
{
    // 200 wide letters are far more than a tab can show. The shown name must be shorter and end in
    // the ellipsis character U+2026, while the tooltip has all 200.
    const QString longName(200, QLatin1Char('W'));
    labels.labels = {{longName, "u1"}};
    makeStrip();
    LabelTabWidget* tab = strip->tabs()[0];
    EXPECT_TRUE(tab->shownName().endsWith(QChar(0x2026)));
    EXPECT_LT(tab->shownName().size(), longName.size());
    EXPECT_EQ(tab->toolTip(), longName);
}
