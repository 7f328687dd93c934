/*
 * Checks how long toasts stay and how they queue, which overlay a dismissal takes, where content
 * is placed, how focus and clicks are kept or let through, and how overlays come in. Tests hand
 * content widgets to the service, then read back its lists, geometry or a picture of the window.
 * Time is moved by advancing the fake clock, so limits can be checked to the millisecond. The
 * service belongs to the window, and tests that need a fresh one per case replace both together.
 */
#include "widget/overlay/overlay_service.h"

#include "widget/overlay/overlay_entrance.h"

#include "support/fake_clock.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class OverlayServiceTest : public ::testing::Test {
protected:
    OverlayServiceTest()
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        service = new OverlayService(window.get());
        window->show();
    }
    // The name doubles as the object name, by which toastNames tells boxes apart. The fixed size
    // makes expected positions easy to work out.
    static QWidget* box(const QString& name, QSize size = QSize(200, 100))
    {
        auto* w = new QLabel(name);
        w->setObjectName(name);
        w->setFixedSize(size);
        return w;
    }
    std::vector<QString> toastNames() const
    {
        std::vector<QString> names;
        for (QWidget* w : service->toastContents())
            names.push_back(w->objectName());
        return names;
    }

    FakeClock clock;
    std::unique_ptr<QWidget> window;
    OverlayService* service = nullptr;
};

// t1 opens at 0 and t2 at 1000, each for 2500 ms. The checks fall one millisecond before and
// exactly on both ends: 2499 and 2500 for t1, 3499 and 3500 for t2.
TEST_F(OverlayServiceTest, ToastsCloseTwoAndAHalfSecondsAfterAppearingOldestFirst)
{
    service->showToast(box(QStringLiteral("t1")));
    clock.advance(1000);
    service->showToast(box(QStringLiteral("t2")));
    clock.advance(1499);
    EXPECT_EQ(toastNames(), std::vector<QString>({QStringLiteral("t1"), QStringLiteral("t2")}));
    clock.advance(1);
    EXPECT_EQ(toastNames(), std::vector<QString>({QStringLiteral("t2")}));
    clock.advance(999);
    EXPECT_EQ(service->toastCount(), 1);
    clock.advance(1);
    EXPECT_EQ(service->toastCount(), 0);
}

TEST_F(OverlayServiceTest, ANoticeWaitsForTheToastsBeforeItAndTheToastsAfterItWaitForIt)
{
    enum Op { Plain, Notice, DismissNewest };
    // Steps must be in time order, since runTo stops at the first one still to come; so must the
    // checks, since the clock is moved forward from one to the next.
    struct Step {
        qint64 atMs;
        Op op;
        const char* name;
    };
    struct Check {
        qint64 atMs;
        std::vector<QString> onScreen;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Check> checks;
    };
    // A toast or notice stays 2500 ms from when it appears, not from when it was asked for. In the
    // third case n fills 0 to 2500, p1 and p2 wait, appear together at 2500 and both end at 5000.
    // In the last, the dismissal at 1000 closes p, so n comes up then and ends at 3500.
    const Case cases[] = {
        {"plain toasts overlap",
         {{0, Plain, "p1"}, {1000, Plain, "p2"}},
         {{1000, {"p1", "p2"}}, {2500, {"p2"}}, {3500, {}}}},
        {"a notice after a toast waits until it has gone",
         {{0, Plain, "p"}, {1000, Notice, "n"}},
         {{1000, {"p"}}, {2500, {"n"}}, {4999, {"n"}}, {5000, {}}}},
        {"a toast after a notice waits until it has gone",
         {{0, Notice, "n"}, {1000, Plain, "p1"}, {1500, Plain, "p2"}},
         {{1500, {"n"}}, {2500, {"p1", "p2"}}, {5000, {}}}},
        {"two notices follow each other",
         {{0, Notice, "n1"}, {0, Notice, "n2"}, {100, Plain, "p"}},
         {{100, {"n1"}}, {2500, {"n2"}}, {5000, {"p"}}, {7500, {}}}},
        {"a toast closed by hand takes none with it",
         {{0, Plain, "p"}, {0, Notice, "n"}, {1000, DismissNewest, ""}},
         {{1000, {"n"}}, {2500, {"n"}}, {3499, {"n"}}, {3500, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 now = 0;
        size_t step = 0;
        // Plays the steps due by the given time, first moving the clock to the exact time of each,
        // then covers the rest. A step at the same millisecond as a check runs before it, and
        // steps with equal times follow in list order with no time between.
        const auto runTo = [&](qint64 at) {
            for (; step < c.steps.size() && c.steps[step].atMs <= at; ++step) {
                clock.advance(c.steps[step].atMs - now);
                now = c.steps[step].atMs;
                const QString name = QString::fromLatin1(c.steps[step].name);
                switch (c.steps[step].op) {
                case Plain: service->showToast(box(name)); break;
                case Notice: service->showToast(box(name), {.kind = ToastKind::notice}); break;
                case DismissNewest: service->dismiss(); break;
                }
            }
            clock.advance(at - now);
            now = at;
        };
        for (const Check& check : c.checks) {
            runTo(check.atMs);
            EXPECT_EQ(toastNames(), check.onScreen) << "at " << check.atMs << " ms";
        }
        // All cases share one service, so ten seconds clear what is left; the longest schedule
        // above ends at 7500 ms. A leftover toast would spoil the next case, hence the ASSERT.
        clock.advance(10'000);
        ASSERT_EQ(service->toastCount(), 0);
    }
}

TEST_F(OverlayServiceTest, ToastsNeitherDimNorBlockTheWindow)
{
    auto* behind = new QPushButton(QStringLiteral("behind"), window.get());
    behind->setGeometry(300, 250, 200, 100);
    behind->show();
    int clicks = 0;
    QObject::connect(behind, &QPushButton::clicked, [&] { ++clicks; });
    service->showToast(box(QStringLiteral("t")));
    // childAt finds the widget a real click at the centre would reach, and the toast lies over
    // that point too. A toast that took mouse input would be found instead, and clicks would stay
    // 0.
    QTest::mouseClick(window->childAt(400, 300), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(OverlayServiceTest, DismissFollowsItsRulesInOrder)
{
    enum Op { Loading, Toast, DialogA, DialogB };
    // Loading goes first, then toasts, then dialogs. A tag changes this: it closes the loading
    // when nothing else is open, and toasts are passed by unless the tag is theirs. So with a
    // toast, a and b open, dismissing a leaves the toast and b. With the loading and a open, the
    // same tag closes a and leaves the loading.
    const struct {
        const char* name;
        std::vector<Op> open;
        std::optional<QString> tag;
        bool loadingAfter;
        int toastsAfter;
        QStringList dialogsAfter;
    } cases[] = {
        {"no tag closes the loading first", {Loading, DialogA}, std::nullopt, false, 0, {"a"}},
        {"a tag closes the loading when nothing else is open", {Loading}, QStringLiteral("user_login"), false, 0, {}},
        {"a tag leaves the loading while a dialog is open", {Loading, DialogA}, QStringLiteral("a"), true, 0, {}},
        {"a toast goes before a dialog", {DialogA, Toast}, std::nullopt, false, 0, {"a"}},
        {"the toast tag closes a toast", {Toast}, QString::fromLatin1(kToastTag), false, 0, {}},
        {"another tag passes the toasts by", {Toast, DialogA, DialogB}, QStringLiteral("a"), false, 1, {"b"}},
        {"the lower dialog by its tag", {DialogA, DialogB}, QStringLiteral("a"), false, 0, {"b"}},
        {"no tag closes the newest dialog", {DialogA, DialogB}, std::nullopt, false, 0, {"a"}},
        {"an unknown tag closes nothing", {DialogA}, QStringLiteral("nope"), false, 0, {"a"}},
        {"nothing open", {}, std::nullopt, false, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replacing the window takes the old service with it, so nothing carries over and service
        // has to be set again at once.
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        service = new OverlayService(window.get());
        for (Op op : c.open) {
            switch (op) {
            case Loading:
                service->showLoading(box(QStringLiteral("l")), QColor(0, 0, 0, 140));
                break;
            case Toast:
                service->showToast(box(QStringLiteral("t")));
                break;
            case DialogA:
                service->showDialog(box(QStringLiteral("A")), {.tag = QStringLiteral("a")});
                break;
            case DialogB:
                service->showDialog(box(QStringLiteral("B")), {.tag = QStringLiteral("b")});
                break;
            }
        }
        service->dismiss(c.tag);
        EXPECT_EQ(service->loadingOpen(), c.loadingAfter);
        EXPECT_EQ(service->toastCount(), c.toastsAfter);
        EXPECT_EQ(service->dialogTags(), c.dialogsAfter);
    }
}

// Without a tag toasts act as a stack, with the toast tag as a queue: of three, t3 goes first,
// then t1, and t2 is left.
TEST_F(OverlayServiceTest, WithoutATagTheNewestToastClosesWithTheTagTheOldest)
{
    service->showToast(box(QStringLiteral("t1")));
    service->showToast(box(QStringLiteral("t2")));
    service->showToast(box(QStringLiteral("t3")));
    service->dismiss();
    EXPECT_EQ(toastNames(), std::vector<QString>({QStringLiteral("t1"), QStringLiteral("t2")}));
    service->dismiss(QString::fromLatin1(kToastTag));
    EXPECT_EQ(toastNames(), std::vector<QString>({QStringLiteral("t2")}));
}

TEST_F(OverlayServiceTest, DialogsWithTheSameTagCloseOldestFirstAndRunTheirCallbacks)
{
    std::vector<int> closed;
    service->showDialog(box(QStringLiteral("1")), {.tag = QStringLiteral("x"), .onDismiss = [&] { closed.push_back(1); }});
    service->showDialog(box(QStringLiteral("2")), {.tag = QStringLiteral("x"), .onDismiss = [&] { closed.push_back(2); }});
    // A dialog shown without a tag still gets one, returned here, so that it can be named later.
    // It must not be empty or clash with the tag in use.
    const QString untagged = service->showDialog(box(QStringLiteral("3")), {.onDismiss = [&] { closed.push_back(3); }});
    EXPECT_FALSE(untagged.isEmpty());
    EXPECT_NE(untagged, QStringLiteral("x"));
    service->dismiss(QStringLiteral("x"));
    EXPECT_EQ(closed, std::vector<int>({1}));
    service->dismiss();
    EXPECT_EQ(closed, std::vector<int>({1, 3}));
}

TEST_F(OverlayServiceTest, MaskClickAndEscapeCloseOnlyWhenAllowed)
{
    service->showDialog(box(QStringLiteral("stay")), {.tag = QStringLiteral("stay"), .clickMaskDismiss = false, .backDismiss = false});
    // The content's parent is the layer that covers the window; it receives clicks on the mask and
    // the Escape key.
    QWidget* layer = service->dialogContent(QStringLiteral("stay"))->parentWidget();
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(layer, Qt::Key_Escape);
    EXPECT_EQ(service->dialogTags(), QStringList({QStringLiteral("stay")}));

    service->showDialog(box(QStringLiteral("go")), {.tag = QStringLiteral("go")});
    QWidget* top = service->dialogContent(QStringLiteral("go"))->parentWidget();
    // Sent to the layer itself, which has to tell by position that 400, 300 lies within the
    // content, at 300 to 499 by 250 to 349, and that 5, 5 does not.
    QTest::mouseClick(top, Qt::LeftButton, {}, QPoint(400, 300));  // on the content
    EXPECT_EQ(service->dialogTags().size(), 2);
    QTest::mouseClick(top, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(service->dialogTags(), QStringList({QStringLiteral("stay")}));
}

TEST_F(OverlayServiceTest, DialogsAreCentredAndFollowTheWindowSize)
{
    service->showDialog(box(QStringLiteral("d"), QSize(200, 100)), {.tag = QStringLiteral("d")});
    QWidget* content = service->dialogContent(QStringLiteral("d"));
    // (800 - 200) / 2 is 300 and (600 - 100) / 2 is 250; after the resize to 1000 by 800 the same
    // sums give 400 and 350.
    EXPECT_EQ(content->geometry(), QRect(300, 250, 200, 100));
    window->resize(1000, 800);
    EXPECT_EQ(content->geometry(), QRect(400, 350, 200, 100));
    EXPECT_EQ(content->parentWidget()->geometry(), QRect(0, 0, 1000, 800));
}

TEST_F(OverlayServiceTest, AttachedViewOpensBelowItsTarget)
{
    auto* target = new QPushButton(window.get());
    target->setGeometry(100, 50, 200, 40);
    target->show();
    const QString tag = service->showAttached(box(QStringLiteral("list"), QSize(100, 80)),
                                              {.target = target, .offset = QPointF(0, 5)});
    // Centred under the target: its middle is at 100 + 100 = 200, and taking off half the list's
    // 100 gives x 150. Its lower edge at 90 plus the offset 5 gives y 95.
    EXPECT_EQ(service->dialogContent(tag)->geometry(), QRect(150, 95, 100, 80));
}

TEST_F(OverlayServiceTest, TabStaysInsideTheDialog)
{
    auto* outside = new QLineEdit(window.get());
    outside->show();
    auto* content = new QWidget;
    content->resize(200, 100);
    auto* first = new QLineEdit(content);
    auto* second = new QLineEdit(content);
    second->move(0, 40);
    service->showDialog(content, {.tag = QStringLiteral("form")});
    // A widget has focus only while its window is active, and a test run cannot count on the
    // window having been activated.
    QApplication::setActiveWindow(window.get());
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    // This is the dialog's last field: Tab has to wrap to the first one and not move on to the
    // field outside.
    QTest::keyClick(second, Qt::Key_Tab);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_FALSE(outside->hasFocus());
}

// A red box over a white window, as the window shows it at this moment: how wide the red runs
// through the box's middle, and how green (so how far from red) the box's centre is.
struct Look {
    int redSpan = 0;
    int centreGreen = 0;
    int cornerGrey = 0;  // the window's corner, where only a mask can darken it
};

Look lookOf(QWidget* window)
{
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Look look;
    const int y = shot.height() / 2;
    for (int x = 0; x < shot.width(); ++x) {
        const QRgb px = shot.pixel(x, y);
        // Counts nearly pure red, so a box half faded over white, about 255, 127, 127, adds
        // nothing. The span therefore measures growing, and centreGreen measures fading, from 255
        // on white down to 0 on the full box.
        look.redSpan += qRed(px) > 200 && qGreen(px) < 60 && qBlue(px) < 60;
    }
    look.centreGreen = qGreen(shot.pixel(shot.width() / 2, y));
    look.cornerGrey = qGray(shot.pixel(2, 2));
    return look;
}

QWidget* redBox(QSize size = QSize(200, 100))
{
    auto* w = new QWidget;
    w->setFixedSize(size);
    w->setAutoFillBackground(true);
    QPalette red = w->palette();
    red.setColor(QPalette::Window, Qt::red);
    w->setPalette(red);
    return w;
}

// Dialogs grow in within their opening time (200 ms unless given), toasts and the loading
// overlay fade in within 200 ms and attached views within theirs, all on the app's clock.
TEST_F(OverlayServiceTest, OverlaysComeInWithinTheirOpeningTimes)
{
    enum Kind { Dialog, Toast, Loading, Attached };
    const struct {
        const char* name;
        Kind kind;
        int animationMs;  // 0: the default
        int inMs;
    } cases[] = {
        {"a dialog grows in its default time", Dialog, 0, 200},
        {"a dialog grows in the time it is given", Dialog, 400, 400},
        {"a toast fades in", Toast, 0, 200},
        {"the loading overlay fades in", Loading, 0, 200},
        {"an attached view fades in its default time", Attached, 0, 100},
        {"an attached view fades in the time it is given", Attached, 300, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        window->setAutoFillBackground(true);
        QPalette white = window->palette();
        white.setColor(QPalette::Window, Qt::white);
        window->setPalette(white);
        service = new OverlayService(window.get());
        window->show();
        auto* target = new QWidget(window.get());
        // With its lower edge at 250, the 200 by 100 box attached below it covers the middle of
        // the window, where lookOf measures, just as the centred overlays do.
        target->setGeometry(300, 200, 200, 50);
        target->show();
        QWidget* content = redBox();
        switch (c.kind) {
        case Dialog: {
            DialogOptions options;
            if (c.animationMs)
                options.animationMs = c.animationMs;
            service->showDialog(content, options);
            break;
        }
        case Toast: service->showToast(content); break;
        case Loading: service->showLoading(content, QColor(0, 0, 0, 140)); break;
        case Attached: {
            AttachOptions options{.target = target};
            if (c.animationMs)
                options.animationMs = c.animationMs;
            service->showAttached(content, options);
            break;
        }
        }
        const bool grows = c.kind == Dialog;
        const bool masked = c.kind == Dialog || c.kind == Loading;
        const Look start = lookOf(window.get());
        EXPECT_EQ(start.redSpan, 0);
        EXPECT_EQ(start.centreGreen, 255);
        EXPECT_EQ(start.cornerGrey, 255);

        clock.advance(c.inMs / 2);
        const Look half = lookOf(window.get());
        // The wide bounds leave the course of the animation open: halfway through, the box has to
        // be partly grown or partly faded in.
        if (grows) {
            EXPECT_GT(half.redSpan, 20);
            EXPECT_LT(half.redSpan, 200);
        } else {
            EXPECT_GT(half.centreGreen, 40);
            EXPECT_LT(half.centreGreen, 215);
        }
        if (masked) {
            EXPECT_LT(half.cornerGrey, 250);
            EXPECT_GT(half.cornerGrey, 150);
        }

        clock.advance(c.inMs - c.inMs / 2);
        const Look in = lookOf(window.get());
        EXPECT_EQ(in.redSpan, 200);
        EXPECT_EQ(in.centreGreen, 0);
        // White under the mask: the loading's black with alpha 140 lets 1 - 140 / 255, about 0.45,
        // through, so the corner is near 115. For a dialog the factor is 0.54, near 138.
        if (masked)
            EXPECT_NEAR(in.cornerGrey, 255 * (c.kind == Dialog ? 0.54 : 0.45), 3);
        else
            EXPECT_EQ(in.cornerGrey, 255);
        // Once in, the overlay is drawn as it is, with no picture left over it.
        EXPECT_EQ(content->parentWidget()->findChild<OverlayEntrance*>(), nullptr);
    }
}

TEST_F(OverlayServiceTest, ASecondLoadingShowsItsContentAtOnce)
{
    service->showLoading(redBox(), QColor(0, 0, 0, 140));
    clock.advance(100);
    // Wider than the first box, so a span of 300 shows that the new content is up and not the old
    // one of 200.
    QWidget* second = redBox(QSize(300, 100));
    service->showLoading(second, QColor(0, 0, 0, 140));
    clock.advance(100);
    // The first fade has ended; the new content shows whole without a fade of its own.
    EXPECT_EQ(lookOf(window.get()).redSpan, 300);
}

TEST_F(OverlayServiceTest, SecondLoadingReplacesTheContent)
{
    service->showLoading(box(QStringLiteral("l1")), QColor(0, 0, 0, 140));
    service->showLoading(box(QStringLiteral("l2")), QColor(0, 0, 0, 140));
    EXPECT_EQ(service->loadingContent()->objectName(), QStringLiteral("l2"));
    // One call is enough, since the second loading took the place of the first and did not stack
    // on it.
    service->dismiss();
    EXPECT_FALSE(service->loadingOpen());
}

} // namespace
