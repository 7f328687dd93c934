/*
 * Opens the host window with the real application bundle and follows it from hidden creation to
 * the first frame, resizing and destruction. The fixture points the data and cache folders at a
 * temporary directory before the test body runs, so the app does not touch the user's own. Windows
 * are locals of the test body and are gone before the fixture removes that directory. Showing
 * happens through the event loop, so the tests wait for it with a time limit.
 */
#include "runner/main_window.h"

#include "runner/engine_view_controller.h"
#include "runner/plugin_registrant.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath("cache").toUtf8());
    }
    QTemporaryDir home;
};

runner::EngineProject bundleProject()
{
    runner::EngineProject project;
    project.dataDir = QStringLiteral(QV_BUNDLE_DATA_DIR);
    project.entrypointArguments = {"--first", "zweite Ä"};
    return project;
}

// Counts the paints it receives.
class PaintedCard : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Makes its children on every resize, as the label grids make their cards.
class CardArea : public QAbstractScrollArea {
public:
    QList<PaintedCard*> cards;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // The base class handles the resize first, then a card is added 20 pixels further right
        // each time: the third one sits at x = 40. The viewport owns the cards, and the list only
        // points to them.
        QAbstractScrollArea::resizeEvent(event);
        auto* card = new PaintedCard(viewport());
        card->setGeometry(cards.size() * 20, 0, 20, 20);
        card->show();
        cards.append(card);
    }
};

} // namespace

// The pages are laid out while the view is hidden; cards made during the first frame's render
// paint once the window is shown, and a widget whose updates its owner turned off keeps them off.
TEST_F(MainWindowTest, WidgetsMadeDuringTheFirstFrameStillPaint)
{
    QWidget view;
    view.resize(800, 600);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* area = new CardArea;
    column->addWidget(area);
    auto* held = new QWidget(page);
    // Turned off by the test itself, so that rendering the first frame can be seen to leave a
    // choice it did not make alone.
    held->setUpdatesEnabled(false);
    page->setParent(&view);
    page->setGeometry(0, 0, 700, 500);

    // Has to come before show(): the layout it triggers on the hidden view is what creates the
    // cards under test.
    runner::renderFirstFrame(&view);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_FALSE(area->cards.isEmpty());
    for (PaintedCard* card : area->cards) {
        // update() does nothing on a widget whose updates are off, so a card left that way would
        // never paint and the wait below would run out.
        EXPECT_TRUE(card->updatesEnabled());
        card->update();
    }
    for (PaintedCard* card : area->cards)
        EXPECT_TRUE(QTest::qWaitFor([card] { return card->paints > 0; }, 2000));
    EXPECT_FALSE(held->updatesEnabled());
}

TEST_F(MainWindowTest, OpensHiddenAndShowsAtTheFirstFrame)
{
    runner::MainWindow window(bundleProject());
    ASSERT_TRUE(window.Create(QStringLiteral("Quorventa"), {10, 10}, {1280, 720}));
    QWidget* native = window.GetHandle();
    ASSERT_TRUE(native);
    EXPECT_EQ(native->windowTitle(), QStringLiteral("Quorventa"));
    // The host opens it at 1280 × 720; the app then applies its own size rules to it.
    EXPECT_GE(native->width(), native->minimumWidth());
    EXPECT_LE(native->width(), native->maximumWidth());
    // 1280 × 720 was asked for, yet the window stands at its minimum size: the app's limits win
    // over the size given to Create.
    EXPECT_EQ(native->size(), native->minimumSize());
    EXPECT_FALSE(native->isVisible()) << "the window must not show before the first frame";

    EXPECT_TRUE(QTest::qWaitFor([&] { return native->isVisible(); }, 5000));

    QWidget* view = window.viewController()->view();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parentWidget(), native);
    EXPECT_EQ(view->geometry(), native->rect());
    // Halfway between the two limits, so the resize is not clamped and the view can be compared
    // with exactly this size.
    const QSize larger = (native->minimumSize() + native->maximumSize()) / 2;
    native->resize(larger);
    EXPECT_EQ(view->geometry(), QRect(QPoint(0, 0), larger));

    const auto& plugins = window.viewController()->engine()->registeredPlugins();
    // Compared before the loop, which indexes both lists; the plugins must also be registered in
    // the order of kNativePlugins.
    ASSERT_EQ(plugins.size(), runner::kNativePlugins.size());
    for (size_t i = 0; i < plugins.size(); ++i)
        EXPECT_EQ(plugins[i], runner::kNativePlugins[i]);
}

TEST_F(MainWindowTest, MissingAppLibraryFailsCreation)
{
    runner::EngineProject project;
    // Names a folder that is not created, so there is no app library to load and Create must
    // return false.
    project.dataDir = home.filePath("no-such-data");
    runner::MainWindow window(project);
    // Captured and thrown away, only to keep the expected error message out of the test output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(window.Create(QStringLiteral("Quorventa"), {10, 10}, {1280, 720}));
    testing::internal::GetCapturedStderr();
}

TEST_F(MainWindowTest, WindowObjectsAreCounted)
{
    // Measured against the count at the start, so windows alive elsewhere do not matter. The
    // object counts from its construction, without Create, until the block ends.
    const int before = runner::Win32Window::liveWindowCount();
    {
        runner::MainWindow window(bundleProject());
        EXPECT_EQ(runner::Win32Window::liveWindowCount(), before + 1);
    }
    EXPECT_EQ(runner::Win32Window::liveWindowCount(), before);
}
