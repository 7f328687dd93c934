/*
 * Checks the free functions that show toasts and the loading overlay and dismiss what is open.
 * They take no service: setOverlayService names the one they act on, so a test sets it before the
 * first call and clears it before that service's window goes. A fake clock replaces real waiting.
 * Two tests work without the fixture, one with a window not yet laid out and one with no service
 * at all.
 */
#include "widget/overlay/app_overlay.h"

#include "support/fake_clock.h"
#include "widget/circular_progress.h"
#include "widget/overlay/overlay_service.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

class AppOverlayTest : public ::testing::Test {
protected:
    AppOverlayTest()
    {
        window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        service = new OverlayService(window.get());
        setOverlayService(service);
        window->show();
    }
    // Runs before the members are destroyed, so the global pointer is cleared while the service
    // still exists.
    ~AppOverlayTest() override { setOverlayService(nullptr); }

    FakeClock clock;
    std::unique_ptr<QWidget> window;
    OverlayService* service = nullptr;
};

TEST_F(AppOverlayTest, ToastShowsItsTextInADarkBoxAndClosesByItself)
{
    showToastLocalize(QStringLiteral("connection error"));
    ASSERT_EQ(service->toastCount(), 1);
    QWidget* box = service->toastContents().front();
    EXPECT_EQ(box->size(), QSize(200, 60));
    // A 200 by 60 box in the 1000 by 700 window starts at 400, 320; both rectangles then have
    // their centre at 499, 349.
    EXPECT_EQ(box->geometry().center(), window->rect().center());
    auto* label = box->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("connection error"));
    clock.advance(OverlayService::kToastLifeMs);
    EXPECT_EQ(service->toastCount(), 0);
}

TEST_F(AppOverlayTest, ToastAtTopCentreStandsAtTheTop)
{
    showToastLocalize(QStringLiteral("saved"), Qt::AlignTop | Qt::AlignHCenter);
    QWidget* box = service->toastContents().front();
    EXPECT_EQ(box->y(), 0);
    EXPECT_EQ(box->geometry().center().x(), window->rect().center().x());
}

TEST_F(AppOverlayTest, LoadingShowsTheSpinnerAloneOrWithItsMessage)
{
    showLodingLocalize();
    QWidget* content = service->loadingContent();
    ASSERT_NE(content, nullptr);
    EXPECT_NE(content->findChild<CircularProgress*>(), nullptr);
    EXPECT_EQ(content->findChild<QLabel*>(), nullptr);
    showLodingLocalize(QStringLiteral("loding"));
    // Fetched again because the second call replaces the content, so the old pointer must not be
    // used.
    content = service->loadingContent();
    ASSERT_NE(content->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(content->findChild<QLabel*>()->text(), QStringLiteral("loding"));
    EXPECT_EQ(content->size(), QSize(150, 150));
}

TEST_F(AppOverlayTest, DismissWithLoadingAndDialogClosesTheLoadingThenTheDialog)
{
    service->showDialog(new QLabel(QStringLiteral("dialog")), {.tag = QStringLiteral("printTemplate")});
    showLodingLocalize();
    dismissDialog();
    EXPECT_FALSE(service->loadingOpen());
    EXPECT_EQ(service->dialogTags().size(), 1);
    dismissDialog();
    EXPECT_TRUE(service->dialogTags().isEmpty());
}

TEST(AppOverlayBeforeTheWindowHasItsSize, AToastIsSizedForTheWindowItAppearsIn)
{
    // As at start-up: the overlay lies over a view that its host window lays out only when shown.
    FakeClock clock;
    QWidget host;
    auto* view = new QWidget(&host);
    (new QVBoxLayout(&host))->addWidget(view);
    host.resize(1000, 700);
    auto* service = new OverlayService(view);
    setOverlayService(service);
    const QString text = QStringLiteral("Label folders that could not be read were moved to "
                                        "/home/someone/.local/share/the-program/Recovered");
    showToastLocalize(text, ToastKind::notice);
    host.show();
    // Lets pending layout work run, so the sizes below are those of the shown window.
    QCoreApplication::processEvents();

    ASSERT_EQ(service->toastCount(), 1);
    QWidget* box = service->toastContents().front();
    const auto* label = box->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(view->rect().contains(box->geometry()));
    EXPECT_GE(box->width(), 200);
    const QFontMetricsF metrics(label->font());
    // The path has no spaces and counts as one word that cannot wrap at a space, so the label has
    // to be wide enough for all of it.
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        EXPECT_LE(metrics.horizontalAdvance(word), label->width()) << word.toStdString();
    // The height the wrapped text needs at this width must fit as well, or the last lines would be
    // cut.
    EXPECT_LE(label->heightForWidth(label->width()), label->height());
    setOverlayService(nullptr);
}

TEST(AppOverlayWithoutWindowTest, CallsBeforeTheWindowExistsDoNothing)
{
    setOverlayService(nullptr);
    showToastLocalize(QStringLiteral("early"));
    showLodingLocalize();
    dismissDialog();
    // Reaching this line is the whole check: none of the calls may rely on a service being set.
    SUCCEED();
}

} // namespace
