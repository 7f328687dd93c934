/*
 * Checks a view with three tabs over three pages: where its bar is placed, how two arrow buttons
 * shift a bar wider than its area, and how page changes are reported. make() builds the view from
 * a bar width and an area width, and the tests then click arrows or tabs, or send wheel events.
 * Positions follow from those two widths and the length of one tab. An overflowing bar starts at
 * 20, and its other stop is the area width less the bar width less 20.
 */
#include "widget/tab/contained_tab_bar_view.h"

#include "widget/app_button.h"
#include "widget/tab/tab_next_privous_vm.h"

#include <QLabel>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ContainedTabBarViewTest : public ::testing::Test {
protected:
    // The view is 1200 by 600 whatever widths are passed, so a test controls overflow through the
    // two width properties alone.
    void make(std::optional<double> barWidth, std::optional<double> areaWidth, TabBarAlignment alignment = TabBarAlignment::Start)
    {
        TabBarProperties props;
        props.barWidth = barWidth;
        props.areaWidth = areaWidth;
        props.barHeight = 50;
        props.alignment = alignment;
        props.indicatorColor = Qt::blue;
        props.labelStyle = appTextStyle();
        std::vector<QWidget*> views = {new QLabel(QStringLiteral("local")), new QLabel(QStringLiteral("cloud")),
                                       new QLabel(QStringLiteral("system"))};
        view = std::make_unique<ContainedTabBarView>(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                                     std::move(views), props, [this](int i) { changes.push_back(i); });
        view->resize(1200, 600);
        view->show();
    }
    void clickTab(int index)
    {
        QWidget* bar = view->tabBar();
        // The bar is split evenly among its three tabs, and the click goes to the middle of the
        // wanted one.
        const int w = bar->width() / 3;
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(w * index + w / 2, bar->height() / 2));
    }

    std::vector<int> changes;
    std::unique_ptr<ContainedTabBarView> view;
};

TEST_F(ContainedTabBarViewTest, OverflowingBarShiftsInStepsWithinItsLimits)
{
    make(1160, 1000);
    ASSERT_TRUE(view->overflows());
    EXPECT_TRUE(view->previousButton()->isVisible());
    EXPECT_TRUE(view->nextButton()->isVisible());
    EXPECT_DOUBLE_EQ(view->barLeft(), 20);
    // One tab is about 387 wide, more than the whole way between the stops, 20 and 1000 - 1160 -
    // 20 = -180. One click therefore goes from stop to stop, and a second one changes nothing.
    const struct {
        AppButton* button;
        double left;
    } taps[] = {{view->nextButton(), -180}, {view->nextButton(), -180}, {view->previousButton(), 20}, {view->previousButton(), 20}};
    for (const auto& t : taps) {
        QTest::mouseClick(t.button, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(view->barLeft(), t.left);
    }
}

// An arrow moves the bar by one of its three tabs, so that a tab's edge comes to the arrow's,
// never past the two stops.
TEST_F(ContainedTabBarViewTest, AStepIsOneTab)
{
    make(1200, 600);
    ASSERT_DOUBLE_EQ(view->tabWidth(), 400);
    // The stops are 20 and 600 - 1200 - 20 = -620. Going forward, 20 - 400 = -380 fits and the
    // next step is cut short. Going back counts from where the bar stands, so -620 + 400 = -220,
    // and the last step is cut at 20.
    const struct {
        AppButton* button;
        double left;
    } taps[] = {{view->nextButton(), -380}, {view->nextButton(), -620}, {view->nextButton(), -620},
                {view->previousButton(), -220}, {view->previousButton(), 20}};
    for (const auto& t : taps) {
        QTest::mouseClick(t.button, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(view->barLeft(), t.left);
    }
}

// New widths from the owner (a language with other titles, a resized window) keep the steps
// taken, each now one new tab, and never leave the bar past its new end.
TEST_F(ContainedTabBarViewTest, NewWidthsKeepTheStepsTakenWithinTheNewEnd)
{
    // After one step, a tab of 900 / 3 = 300 puts the bar at 20 - 300 = -280. Two such steps would
    // give -580, past the new end at 600 - 900 - 20 = -320, so the bar stops there.
    const struct {
        double barWidth, areaWidth;
        int steps;
        double newBarWidth, newAreaWidth;
        double left;  // the bar's left edge after the change
    } cases[] = {
        {1200, 600, 1, 900, 600, -280},   // one step of 400 becomes one of 300
        {1200, 600, 2, 900, 600, -320},   // at the end: the new end
        {1200, 600, 2, 1200, 1000, -220}, // a wider window: the new end
        {900, 600, 1, 1200, 600, -380},   // one step of 300 becomes one of 400
        {1200, 600, 0, 900, 600, 20},     // at the start: stays there
        {1200, 600, 2, 900, 1000, 30},    // no overflow any more
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.barWidth << "/" << c.areaWidth << " " << c.steps << " steps -> " << c.newBarWidth
                                        << "/" << c.newAreaWidth);
        view.reset();
        make(c.barWidth, c.areaWidth);
        for (int i = 0; i < c.steps; ++i)
            QTest::mouseClick(view->nextButton(), Qt::LeftButton);
        // The new properties go to the same view, since a new one would start again at 20 and the
        // steps taken would be lost.
        TabBarProperties props;
        props.barWidth = c.newBarWidth;
        props.areaWidth = c.newAreaWidth;
        props.barHeight = 50;
        props.labelStyle = appTextStyle();
        view->setProperties(props);
        EXPECT_DOUBLE_EQ(view->barLeft(), c.left);
    }
}

TEST_F(ContainedTabBarViewTest, BarPlacementWithoutOverflow)
{
    // With a bar narrower than its area, start alignment leaves 30 before it and end alignment
    // puts it at 1000 - 900 = 100. Without a bar width it fills the area from 0.
    const struct {
        std::optional<double> barWidth, areaWidth;
        TabBarAlignment alignment;
        int left, width;
    } cases[] = {
        {900, 1000, TabBarAlignment::Start, 30, 900},
        {std::nullopt, 1000, TabBarAlignment::Start, 0, 1000},
        {900, 1000, TabBarAlignment::End, 100, 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        make(c.barWidth, c.areaWidth, c.alignment);
        EXPECT_FALSE(view->overflows());
        EXPECT_FALSE(view->previousButton()->isVisible());
        EXPECT_EQ(view->tabBar()->x(), c.left);
        EXPECT_EQ(view->tabBar()->width(), c.width);
    }
}

TEST_F(ContainedTabBarViewTest, ClosingAndReopeningPutsTheBarBackAtTheStart)
{
    make(1160, 1000);
    QTest::mouseClick(view->nextButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view->barLeft(), -180);
    // The shift must not outlive the view, so the next one begins at 20 again.
    view.reset();
    make(1160, 1000);
    EXPECT_DOUBLE_EQ(view->barLeft(), 20);
}

TEST_F(ContainedTabBarViewTest, EachCompletedChangeIsReportedOnce)
{
    make(std::nullopt, 1000);
    clickTab(1);
    // Clicking the tab already selected is not a change and adds no report.
    clickTab(1);
    clickTab(2);
    EXPECT_EQ(changes, std::vector<int>({1, 2}));
    EXPECT_EQ(view->currentIndex(), 2);
}

TEST_F(ContainedTabBarViewTest, HorizontalSwipeTurnsThePage)
{
    make(std::nullopt, 1000);
    // Ten moves of 60 add up to 600, half the width of the view. They turn one page and give one
    // report, not one for each event.
    for (int i = 0; i < 10; ++i) {
        QWheelEvent swipe(QPointF(600, 300), view->mapToGlobal(QPointF(600, 300)), QPoint(-60, 0), QPoint(-60, 0),
                          Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
        QApplication::sendEvent(view.get(), &swipe);
    }
    EXPECT_EQ(changes, std::vector<int>({1}));
}

} // namespace
