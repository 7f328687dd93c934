/*
 * Tests the banner carousel by moving a fake clock and sending it mouse events, then reading back
 * its position. The position counts in pages, so 0.5 is half-way between the first and the second
 * banner. Automatic changes, presses, drags and clicks all act on this one position: a press holds
 * it, a release lets it settle on a page, and a click without a drag reports the banner shown.
 * Pictures come from the fake service and load in real time through the event loop.
 */
#include "right_column_fixture.h"

#include "manager/screen/screen_manage.h"
#include "pages/home/widget/banner_carousel.h"

namespace {

Banner banner(int id, const QString& image, std::optional<QString> link = std::nullopt)
{
    Banner b;
    b.id = id;
    b.image = image;
    b.link = std::move(link);
    return b;
}

class BannerCarouselTest : public RightColumnFixture {
protected:
    BannerCarouselTest()
    {
        carousel = new BannerCarousel([this](const Banner& b) { tapped.append(b.id); }, window.get());
        carousel->setGeometry(0, 0, 270, 71);
        carousel->show();
    }

    // Ids start at 1 while page indexes start at 0, so a tap on page 0 is recorded as 1. The
    // timing tests do not need the pictures to load.
    void showBanners(int count)
    {
        QList<Banner> list;
        for (int i = 0; i < count; ++i)
            list.append(banner(i + 1, QString::fromStdString(info.service.baseUrl()) + QStringLiteral("/none.png")));
        carousel->setBanners(list);
    }

    // A null point means the centre. QPoint(0, 0) is null too, so the top left corner cannot be
    // asked for, and a test that wants a point near it passes QPoint(1, 1).
    void press(QPoint at = {}) { QTest::mousePress(carousel, Qt::LeftButton, {}, at.isNull() ? carousel->rect().center() : at); }
    void release(QPoint at = {})
    {
        QTest::mouseRelease(carousel, Qt::LeftButton, {}, at.isNull() ? carousel->rect().center() : at);
    }
    // The way is split into four moves, so -200 goes through -50, -100 and -150. The fake clock
    // stands still meanwhile, and the caller must advance it by kSettleMs to let the page come to
    // rest.
    void dragBy(int dx)
    {
        const QPoint start = carousel->rect().center();
        press(start);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(carousel, start + QPoint(dx * step / 4, 0));
        release(start + QPoint(dx, 0));
    }

    BannerCarousel* carousel = nullptr;
    QList<qint64> tapped;
};

TEST_F(BannerCarouselTest, TwoBannersMoveOnEveryFourSecondsOverEightHundredMillisecondsAndWrap)
{
    showBanners(2);
    info.clock.advance(BannerCarousel::kIntervalMs - 1);
    EXPECT_EQ(carousel->position(), 0.0);
    EXPECT_FALSE(carousel->isAnimating());
    info.clock.advance(1);
    EXPECT_TRUE(carousel->isAnimating());
    // Fast out: past half-way at half time.
    info.clock.advance(BannerCarousel::kAnimationMs / 2);
    EXPECT_GT(carousel->position(), 0.5);
    EXPECT_LT(carousel->position(), 1.0);
    info.clock.advance(BannerCarousel::kAnimationMs / 2);
    EXPECT_FALSE(carousel->isAnimating());
    EXPECT_EQ(carousel->position(), 1.0);
    EXPECT_EQ(carousel->currentIndex(), 1);
    // From the second forward to the first again, and on for many rounds.
    info.clock.advance(BannerCarousel::kIntervalMs);
    // The interval runs from the start of one change to the start of the next, not from its end.
    // One interval after the first change ended, the second change has therefore just finished
    // too.
    EXPECT_EQ(carousel->currentIndex(), 0);
    EXPECT_EQ(carousel->position(), 0.0);
    info.clock.advance(BannerCarousel::kIntervalMs * 11);
    // Eleven more changes from page 0 are an odd number, which with two banners ends on page 1.
    EXPECT_EQ(carousel->currentIndex(), 1);
}

TEST_F(BannerCarouselTest, OneBannerOrNoneStandsStill)
{
    // Going from one banner to none also covers a carousel whose list is emptied while it is
    // shown.
    for (int count : {1, 0}) {
        showBanners(count);
        EXPECT_FALSE(carousel->isAutoPlaying()) << count;
        info.clock.advance(BannerCarousel::kIntervalMs * 3);
        EXPECT_EQ(carousel->position(), 0.0) << count;
        EXPECT_FALSE(carousel->isAnimating()) << count;
        // Dragging one banner leaves it where it is.
        dragBy(-150);
        info.clock.advance(1000);
        EXPECT_EQ(carousel->position(), 0.0) << count;
    }
}

TEST_F(BannerCarouselTest, APressHoldsTheAdvanceUntilItEnds)
{
    showBanners(3);
    info.clock.advance(3000);
    press();
    info.clock.advance(BannerCarousel::kIntervalMs * 3);
    EXPECT_EQ(carousel->position(), 0.0);
    release();
    // The release starts a whole new interval; the 3000 ms that had passed before the press are
    // not counted.
    info.clock.advance(BannerCarousel::kIntervalMs - 1);
    EXPECT_EQ(carousel->position(), 0.0);
    info.clock.advance(1 + BannerCarousel::kAnimationMs);
    EXPECT_EQ(carousel->currentIndex(), 1);
}

TEST_F(BannerCarouselTest, APressDuringAChangeHoldsItAndTheReleaseEndsOnTheNearestPage)
{
    showBanners(3);
    info.clock.advance(BannerCarousel::kIntervalMs + BannerCarousel::kAnimationMs / 2);
    press();
    const double held = carousel->position();
    info.clock.advance(2000);
    EXPECT_EQ(carousel->position(), held);
    // Half-way through the time the position is already past 0.5, so the nearest page is the
    // second one and the change is completed, not undone.
    release(QPoint(1, 1));
    info.clock.advance(BannerCarousel::kSettleMs);
    EXPECT_EQ(carousel->position(), 1.0);
}

TEST_F(BannerCarouselTest, DraggingTurnsPagesBothWaysAroundTheEnds)
{
    showBanners(3);
    // 200 pixels is more than half the distance between two pages, so the release settles on the
    // neighbour and does not fall back.
    dragBy(-200);
    info.clock.advance(BannerCarousel::kSettleMs);
    EXPECT_EQ(carousel->currentIndex(), 1);
    dragBy(200);
    info.clock.advance(BannerCarousel::kSettleMs);
    EXPECT_EQ(carousel->currentIndex(), 0);
    // Backwards from the first comes the last.
    dragBy(200);
    info.clock.advance(BannerCarousel::kSettleMs);
    EXPECT_EQ(carousel->currentIndex(), 2);
    // Going back from page 0 must bring the position round to the last page and not leave it below
    // zero.
    EXPECT_GE(carousel->position(), 0.0);
    EXPECT_TRUE(tapped.isEmpty());
}

TEST_F(BannerCarouselTest, AClickTapsTheBannerShown)
{
    showBanners(3);
    click(carousel);
    info.clock.advance(BannerCarousel::kIntervalMs + BannerCarousel::kAnimationMs);
    click(carousel);
    EXPECT_EQ(tapped, (QList<qint64>{1, 2}));
}

TEST_F(BannerCarouselTest, PagesAreOneAndATenthWideSoNoNeighbourShows)
{
    showBanners(3);
    const QRectF centre = carousel->pageBox(0);
    EXPECT_EQ(centre.width(), qMin(uiRatio(270), 270.0));
    // Page centres lie 1.1 widths apart, 297 pixels for a width of 270. With a box 270 wide, the
    // next page begins at 297, beyond the right edge, and the previous one ends at -27.
    EXPECT_DOUBLE_EQ(carousel->pageBox(1).center().x() - centre.center().x(), 270 * BannerCarousel::kViewportFraction);
    EXPECT_GE(carousel->pageBox(1).left(), carousel->width());
    EXPECT_LE(carousel->pageBox(-1).right(), 0.0);
}

TEST_F(BannerCarouselTest, APictureThatFailsLeavesOnlyItsPageEmpty)
{
    const QString good = servePicture("/img/a.png", Qt::blue);
    const QString missing = QString::fromStdString(info.service.baseUrl()) + QStringLiteral("/img/missing.png");
    carousel->setBanners({banner(1, missing), banner(2, good), banner(3, QStringLiteral("file:///etc/hostname"))});
    // Only the good picture is waited for, as the other two pages are expected to stay empty: one
    // address has no reply set up and the other is not a web address.
    ASSERT_TRUE(QTest::qWaitFor([&] { return carousel->pictureLoaded(1); }, 10000));
    EXPECT_FALSE(carousel->pictureLoaded(0));
    EXPECT_FALSE(carousel->pictureLoaded(2));
}

} // namespace
