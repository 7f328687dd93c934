/*
 * Drives small widgets straight from the test: builds one, clicks it where it takes taps, and
 * checks what its callback reported, its size, its grabbed pixels or its accessors. Callbacks
 * write into locals captured by reference, so those locals are declared before the widget and
 * outlive it. Expected sizes pass through uiRatio and qRound, so they hold at whatever scale
 * uiRatio applies. The last test adds a local HTTP server on a second thread and turns the event
 * loop until the image has arrived.
 */
#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "common/color/app_colors.h"
#include "widget/views/circular_image_widget.h"
#include "widget/views/null_box_widget.h"
#include "widget/views/pz_check_box.h"
#include "widget/views/switch_button.h"
#include "widget/views/tile_widget.h"
#include "widget/views/top_menu_tool_btn.h"
#include "widget/views/type_tag_widget.h"
#include "support/test_images.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <httplib.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(PZCheckBoxTest, TapReportsTheOppositeAndTheLookFollowsTheCaller)
{
    // The box does not flip itself: tapped while it holds true it reports false, and value() stays
    // true until setValue(false). The pixels are grabbed again after that call to see the look
    // change with it.
    std::vector<bool> reports;
    PZCheckBox box(true, [&](bool v) { reports.push_back(v); });
    box.show();
    QImage img = box.grab().toImage();
    EXPECT_EQ(img.pixelColor(img.width() / 2, 2).rgb(), QColor::fromRgba(kThemeColor).rgb());
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(reports, std::vector<bool>({false}));
    EXPECT_TRUE(box.value());  // unchanged until the caller passes false
    box.setValue(false);
    img = box.grab().toImage();
    EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() / 2).rgb(), QColor(Qt::white).rgb());
}

TEST(SwitchButtonTest, NeverTakesTheFocusAndReportsTheNewValue)
{
    std::vector<bool> reports;
    SwitchButton sw([&](bool v) { reports.push_back(v); }, false);
    EXPECT_EQ(sw.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(sw.size(), QSize(qRound(uiRatio(60)), qRound(uiRatio(30))));
    QTest::mouseClick(&sw, Qt::LeftButton);
    EXPECT_EQ(reports, std::vector<bool>({true}));
}

TEST(PlaceholderTest, EmptyAndLoadingBoxes)
{
    NullBoxWidget empty;
    EXPECT_EQ(empty.size(), QSize(qRound(uiRatio(200)), qRound(uiRatio(200))));
    LoadingBoxWidget loading;
    EXPECT_EQ(loading.size(), QSize(qRound(uiRatio(200)), qRound(uiRatio(150))));
}

TEST(TopMenuToolBtnTest, DisabledButtonIgnoresTapsButKeepsItsTooltip)
{
    for (bool enable : {true, false}) {
        SCOPED_TRACE(enable);
        // Counted afresh in each pass, so the disabled button is judged on its own click and not
        // on the enabled one's.
        int taps = 0;
        TopMenuToolBtn b(QStringLiteral("assets/icons/none.png"), [&] { ++taps; }, QStringLiteral("save"),
                         {.enable = enable, .moreTips = QStringLiteral("Ctrl+S")});
        b.show();
        QTest::mouseClick(&b, Qt::LeftButton);
        EXPECT_EQ(taps, enable ? 1 : 0);
        // The tip text and moreTips are joined by a line break, and being disabled must not empty
        // the result.
        EXPECT_EQ(b.tooltipText(), QStringLiteral("save\nCtrl+S"));
        EXPECT_EQ(b.size(), QSize(qRound(uiRatio(70)), qRound(uiRatio(80))));
    }
}

TEST(TileWidgetTest, TextViewWinsAndRightViewKeepsItsTaps)
{
    auto* own = new QLabel(QStringLiteral("own"));
    int rowTaps = 0, rightTaps = 0;
    auto* right = appButton({.title = QStringLiteral("r"), .onTap = [&] { ++rightTaps; }});
    // Both a text and a ready-made widget are given, so textView() shows which of the two has
    // priority.
    TileWidget tile(50, {.text = QStringLiteral("text"), .textWidgt = own, .rightWidget = right, .width = 300, .onTap = [&] { ++rowTaps; }});
    tile.show();
    EXPECT_EQ(tile.textView(), own);
    QTest::mouseClick(right, Qt::LeftButton);
    EXPECT_EQ(rightTaps, 1);
    // Qt passes a mouse event that a child ignores on to its parent, so the button has to accept
    // the click or the row would count it as well.
    EXPECT_EQ(rowTaps, 0);
    // Without a point mouseClick aims at the centre of the widget; this one names a spot near the
    // left end so that the row itself takes the tap.
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(20, 25));
    EXPECT_EQ(rowTaps, 1);

    // With neither text nor textWidgt there is no text view, so users of textView() must expect
    // null.
    TileWidget bare(50, {.width = 300});
    EXPECT_EQ(bare.textView(), nullptr);
}

TEST(TypeTagWidgetTest, ArrowsScrollWithinTheStrip)
{
    auto* scroll = new QScrollArea;
    std::vector<int> taps;
    TypeTagWidget strip(scroll, 30, [&](int i) { taps.push_back(i); },
                        [](int i) {
                            auto* l = new QLabel(QStringLiteral("tag %1").arg(i));
                            l->setFixedWidth(80);
                            return l;
                        },
                        500);
    // Showing the strip lays it out, which gives the scroll bar its range; the clicks below need
    // that range.
    strip.show();
    QScrollBar* bar = scroll->horizontalScrollBar();
    QTest::mouseClick(strip.leftArrow(), Qt::LeftButton);
    EXPECT_EQ(bar->value(), 0);
    QTest::mouseClick(strip.rightArrow(), Qt::LeftButton);
    // The value is read right after the click, with no wait, so a step has to take effect at once.
    // An animated scroll would still be on its way here.
    EXPECT_EQ(bar->value(), qRound(uiRatio(200)));
    // Thirty labels of 80 pixels take at least 2400; at a ratio of 1, forty steps of 200 ask for
    // 8000, so the bar must stop at its maximum.
    for (int i = 0; i < 40; ++i)
        QTest::mouseClick(strip.rightArrow(), Qt::LeftButton);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(CircularImageWidgetTest, PicksItsSourceFromThePath)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.png"));
    QImage(4, 4, QImage::Format_ARGB32).save(file);
    // The same existing path appears twice, so only the isFile flag separates File from Asset. An
    // empty path counts as the default avatar, not as a failed load.
    const struct {
        QString path;
        bool isFile;
        CircularImageWidget::Source source;
        bool replaced;
    } cases[] = {
        {QString(), false, CircularImageWidget::Source::DefaultAvatar, false},
        {file, true, CircularImageWidget::Source::File, false},
        {file, false, CircularImageWidget::Source::Asset, true},  // a file path read as an asset
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        CircularImageWidget w(c.path, {.isFileImage = c.isFile});
        EXPECT_EQ(w.source(), c.source);
        EXPECT_EQ(w.showsReplacement(), c.replaced);
    }
}

TEST(CircularImageWidgetTest, WebAddressLoadsFromTheNetwork)
{
    const QByteArray bytes = pngBytes(QSize(8, 8), Qt::red);
    httplib::Server server;
    server.Get("/avatar.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(bytes.toStdString(), "image/png");
    });
    // Bound before the thread starts, because the port is needed for the addresses below.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    {
        CircularImageWidget w(QStringLiteral("http://127.0.0.1:%1/avatar.png").arg(port));
        // The source is settled in the constructor, while the picture itself comes later through
        // the event loop.
        EXPECT_EQ(w.source(), CircularImageWidget::Source::Network);
        w.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.grab().toImage().pixelColor(w.width() / 2, w.height() / 2) == QColor(Qt::red); }, 5000));
        // No route is registered for this path, so the server answers 404. The widget is not
        // shown, so the load must not depend on visibility.
        CircularImageWidget missing(QStringLiteral("http://127.0.0.1:%1/none.png").arg(port));
        EXPECT_TRUE(QTest::qWaitFor([&] { return missing.showsReplacement(); }, 5000));
    }
    // The widgets are gone by now. stop() makes listen_after_bind return; without it join would
    // wait forever, and destroying an unjoined thread ends the program.
    server.stop();
    thread.join();
}

} // namespace
