/*
 * Tests the right column as a whole: the user box on top, the banner carousel below it, and the
 * column's place in the home page. Choosing a printer model is what sets the banners going: the
 * choice leads to a request, the answer becomes the state of the banner provider, and the column
 * gives the carousel its banners and its height from that state. A click on a banner goes on to
 * the fixture's launcher, which records the address. The provider lives only as long as the column
 * that uses it.
 */
#include "right_column_fixture.h"

#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/home.h"
#include "pages/home/widget/banner_carousel.h"
#include "pages/home/widget/home_user_widget.h"
#include "pages/home/widget/right_info_center_widget.h"

#include <QAbstractButton>
#include <QDir>
#include <QLayout>

namespace {

class RightInfoCenterWidgetTest : public RightColumnFixture {
protected:
    // The width is the column's own, which a test compares with the layout constant; only the
    // height is given from outside.
    RightInfoCenterWidget* makeColumn()
    {
        auto* column = rightInfoCenterWidget(actions, window.get());
        column->setGeometry(0, 0, column->width(), 900);
        column->show();
        return column;
    }

    // Answers the next banner request with these banners and asks for them by choosing a model.
    void bannersFor(const QString& model, const std::vector<std::pair<std::string, const char*>>& banners)
    {
        // The reply must be in place before the model is chosen, because the choice sends the
        // request.
        info.service.reply("/api/banner/list", CannedReply::envelope(200, bannerList(banners)));
        info.choose(model);
        // Both conditions are needed: the state must have left loading, and no reply may be open
        // that could still change things after the helper returns.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return getBannerProvider().read()->state().phase != BannerState::Phase::loading && info.net.openReplies() == 0; },
            10000));
    }
};

TEST_F(RightInfoCenterWidgetTest, TheUserBoxOnTopAndTheBannersBelowAtAFixedAspect)
{
    RightInfoCenterWidget* column = makeColumn();
    EXPECT_EQ(column->width(), qRound(kHomeRightTabWidth()));
    const int side = qRound(uiRatio(15));
    const int edge = qRound(uiRatio(20));
    // The user box and the carousel share this width: the column less a margin on each side.
    const int inner = column->width() - 2 * side;
    EXPECT_EQ(column->userBox()->geometry(), QRect(side, edge, inner, qRound(uiRatio(236))));
    // Nothing chosen: no request, no carousel.
    EXPECT_EQ(column->carousel()->height(), 0);
    EXPECT_EQ(info.requestsTo("/api/banner/list").size(), 0u);

    bannersFor(QStringLiteral("D30"), {{"http://127.0.0.1:1/a.png", nullptr}, {"http://127.0.0.1:1/b.png", nullptr}});
    // A changed height normally reaches the layout through a posted event. Activating it here
    // brings the geometry up to date before it is read.
    column->layout()->activate();
    const QRect banners = column->carousel()->geometry();
    EXPECT_EQ(banners.left(), side);
    EXPECT_EQ(banners.width(), inner);
    // QRect::bottom() is the last row inside, hence the extra 1. At a ratio of 1, the box starts
    // at 20 and is 236 high, so its bottom is 255 and the carousel starts at 255 + 1 + 20 = 276.
    EXPECT_EQ(banners.top(), column->userBox()->geometry().bottom() + 1 + edge);
    // The height follows from the width and the fixed aspect, not from the pictures, so it is
    // right before any picture has loaded.
    EXPECT_EQ(banners.height(), qRound(inner / BannerCarousel::kAspectRatio));
    EXPECT_EQ(column->carousel()->banners().size(), 2);
    EXPECT_TRUE(column->carousel()->isAutoPlaying());

    // An empty answer takes the carousel away again.
    bannersFor(QStringLiteral("D50"), {});
    column->layout()->activate();
    EXPECT_EQ(column->carousel()->height(), 0);
}

TEST_F(RightInfoCenterWidgetTest, ABannerOpensItsLinkOnlyWhenItIsAWebAddress)
{
    RightInfoCenterWidget* column = makeColumn();
    struct Case {
        const char* link;  // nullptr: no link
        bool opens;
    };
    const std::vector<Case> cases{
        {"https://shop.example/d30", true}, {"http://shop.example/d30", true}, {nullptr, false}, {"", false},
        {"file:///home/user/.ssh/id_rsa", false}, {"javascript:alert(1)", false}, {"cmd.exe /c calc", false},
    };
    int round = 0;
    for (const Case& c : cases) {
        opened.clear();
        // A new model name in each round, D1, D2 and so on, makes every choice a real change that
        // asks for the banners again.
        bannersFor(QStringLiteral("D%1").arg(++round), {{"http://127.0.0.1:1/a.png", c.link}});
        column->layout()->activate();
        // A banner whose link is missing or cannot be opened is still shown; it just does nothing
        // when clicked.
        ASSERT_EQ(column->carousel()->banners().size(), 1) << round;
        click(column->carousel());
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << (c.link ? c.link : "none");
        if (c.opens)
            EXPECT_EQ(opened.value(0), QString::fromUtf8(c.link));
    }
}

TEST_F(RightInfoCenterWidgetTest, ReleasedWithTheColumn)
{
    RightInfoCenterWidget* column = makeColumn();
    // Building the column is enough to bring the provider to life, even though no model has been
    // chosen.
    EXPECT_TRUE(getBannerProvider().exists());
    // Deleting a child widget directly also takes it out of its parent's list, so the window will
    // not delete it a second time.
    delete column;
    EXPECT_FALSE(getBannerProvider().exists());
}

TEST_F(RightInfoCenterWidgetTest, TheHomePagePlacesTheColumnAtItsRight)
{
    auto* home = new Home({.rightColumn = actions}, window.get());
    home->setGeometry(0, 0, 1530, 920);
    home->show();
    // The cast checks that the page has put the real column there and not some other widget.
    auto* column = qobject_cast<RightInfoCenterWidget*>(home->rightColumn());
    ASSERT_TRUE(column);
    EXPECT_EQ(column->geometry().right() + 1, home->width());
    // Nobody is signed in, so this click shows that the actions given to the page reach the user
    // box inside the column.
    click(column->userBox()->nameButton());
    EXPECT_EQ(loginOpened, 1);
}

// A picture of the home page with a signed-in designer and two banners, for a look by eye;
// runs only when QV_SCREENSHOT_DIR names a folder (under a real display server).
TEST_F(RightInfoCenterWidgetTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    // The skip leaves the test at once, so nothing below runs in an ordinary test run.
    if (folder.isEmpty())
        GTEST_SKIP() << "QV_SCREENSHOT_DIR not set";
    const std::string first = servePicture("/banner/1.png", QColor(0xFF267ECA), QStringLiteral("New: D30 labels")).toStdString();
    const std::string second = servePicture("/banner/2.png", QColor(0xFFE8743B), QStringLiteral("Summer offer")).toStdString();
    signIn(QStringLiteral("Ann Designer"), QStringLiteral("ann@example.com"), 1, servePicture("/avatar.png", QColor(0xFF9C27B0)));
    window->resize(1600, 1000);
    auto* home = new Home({.rightColumn = actions}, window.get());
    home->setGeometry(window->rect());
    home->show();
    // The page must exist before this call, since its column is what makes the banner provider
    // react to the choice.
    bannersFor(QStringLiteral("D30"), {{first, "https://shop.example"}, {second, nullptr}});
    auto* column = qobject_cast<RightInfoCenterWidget*>(home->rightColumn());
    ASSERT_TRUE(column);
    // The grab shows only what has loaded by then, so both banner pictures are waited for first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return column->carousel()->pictureLoaded(0) && column->carousel()->pictureLoaded(1); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return info.requestsTo("/avatar.png").size() == 1; }, 10000));
    QCoreApplication::processEvents();
    // The folder must already exist; save() does not create it and returns false, which fails the
    // test.
    EXPECT_TRUE(window->grab().save(QDir(folder).filePath(QStringLiteral("home_right_column.png"))));
    // A quarter of the way into the first change, the carousel stands between two pages, so the
    // second picture shows the slide itself.
    info.clock.advance(BannerCarousel::kIntervalMs + BannerCarousel::kAnimationMs / 4);
    EXPECT_TRUE(column->grab().save(QDir(folder).filePath(QStringLiteral("home_right_column_sliding.png"))));
}

} // namespace
