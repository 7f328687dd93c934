/*
 * Checks the small shared widgets of the editor: a value slider, an image button with tooltip and
 * hover tint, a tiled background and the placeholder for a missing picture. The slider and the
 * button are driven by real Qt events and judged by the callbacks they make and the state they
 * expose. The other two are drawn into transparent pictures whose pixels are then read. Hover
 * timing runs on a fake clock.
 */
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "pages/edit/widget/public_widget/image_tiled.h"
#include "pages/edit/widget/public_widget/null_image_widget.h"
#include "pages/edit/widget/public_widget/slider_drop_widget.h"

#include "l10n/tooltip_localize.h"
#include "support/fake_clock.h"
#include "widget/kit_icons.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Reports in order of arrival, as handle index and two values. The slider's callbacks hold a
// reference to the log, so it is declared before the slider and destroyed after it.
struct DragLog {
    QList<std::tuple<int, double, double>> dragging;
    QList<std::tuple<int, double, double>> completed;
};

// The caller owns the returned widget and wraps it in a unique_ptr. The order of the arguments
// matters: the completed callback goes before the dragging one, and max before min.
SliderDropWidget* makeSlider(DragLog& log, QList<double> values, double max, double min, double step = 1)
{
    return sliderDropWidget([&log](int i, double a, double b) { log.completed.append({i, a, b}); },
                            [&log](int i, double a, double b) { log.dragging.append({i, a, b}); }, std::move(values),
                            max, min, {.step = step, .width = 300});
}

TEST(SliderDropWidgetTest, HandleSitsAtItsShareOfTheTrack)
{
    DragLog log;
    std::unique_ptr<SliderDropWidget> slider(makeSlider(log, {180}, 360, -360));
    EXPECT_EQ(slider->size(), QSize(300, 50));
    const double start = slider->handleCentre(-360);
    const double end = slider->handleCentre(360);
    // From −360 to 360 the value 180 is 540 / 720 = 0.75 of the way.
    EXPECT_DOUBLE_EQ(slider->handleCentre(180), start + 0.75 * (end - start));
    EXPECT_TRUE(slider->toolTip().isEmpty());
}

TEST(SliderDropWidgetTest, DraggingReportsSnappedValuesAndReleaseReportsOnce)
{
    DragLog log;
    std::unique_ptr<SliderDropWidget> slider(makeSlider(log, {1}, 3, 0.8, 0.1));
    slider->show();
    const int y = slider->height() / 2;
    const int from = int(slider->handleCentre(1));
    const int to = int(slider->handleCentre(2.5));
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, QPoint(from, y));
    // A move event names no changed button; the one held down goes in the buttons argument. It is
    // built by hand to carry the left button through the drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to, y), slider->mapToGlobal(QPointF(to, y)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(slider.get(), &move);
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, QPoint(to, y));
    ASSERT_FALSE(log.dragging.isEmpty());
    const double last = std::get<1>(log.dragging.last());
    // The target is cut to a whole pixel, so the snapped value may land one step off 2.5.
    EXPECT_NEAR(last, 2.5, 0.1 + 1e-9);
    // Steps count from the minimum and not from 0: 2.5 is 0.8 + 17 × 0.1. Rounding to the nearest
    // such step must give the value back.
    EXPECT_NEAR(std::round((last - 0.8) / 0.1) * 0.1 + 0.8, last, 1e-9);
    ASSERT_EQ(log.completed.size(), 1);
    EXPECT_EQ(std::get<0>(log.completed[0]), 0);
}

TEST(ImageBtnWidgetTest, TooltipShowsTheKeyItselfWhenNoCatalogueHasIt)
{
    int taps = 0;
    ImageBtnWidget button(50, 50, QStringLiteral("assets/icons/none@2x.png"), QStringLiteral("no_such_key_here"),
                          [&] { ++taps; });
    auto* tip = button.findChild<TooltipLocalize*>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->message(), QStringLiteral("no_such_key_here"));
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(25, 25));
    EXPECT_EQ(taps, 1);
}

TEST(ImageBtnWidgetTest, HoverTintFadesInAndOutOverTwoHundredMilliseconds)
{
    FakeClock clock;
    ImageBtnWidget button(50, 50, QString(), QStringLiteral("k"), {});
    EXPECT_DOUBLE_EQ(button.hoverOpacity(), 0);
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(&button, &enter);
    clock.advance(100);
    // The fade is linear over 200 ms, so 100 ms gives 0.5. On the way out, 50 ms takes off a
    // quarter and leaves 0.75.
    EXPECT_NEAR(button.hoverOpacity(), 0.5, 1e-9);
    clock.advance(100);
    EXPECT_DOUBLE_EQ(button.hoverOpacity(), 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    clock.advance(50);
    EXPECT_NEAR(button.hoverOpacity(), 0.75, 1e-9);
    clock.advance(500);
    EXPECT_DOUBLE_EQ(button.hoverOpacity(), 0);
    // The fade must not keep a timer going once it has reached its end.
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(ImageTiledTest, CoversTheWholeBoxAndNothingBeyond)
{
    // The asset root is set before painting, so that the tile picture can be found.
    kit::setAssetRoot(QStringLiteral(QV_APP_DIR));
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        ImageTiled(80, 40).paint(painter);
    }
    int inside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool opaque = image.pixelColor(x, y).alpha() > 0;
            // The box is 80 × 40 in a picture of 100 × 60, which leaves 20 columns and 20 rows
            // where a tile running over the edge would show.
            if (x >= 80 || y >= 40)
                EXPECT_FALSE(opaque) << x << "," << y;
            inside += opaque;
        }
    EXPECT_GT(inside, 0);
}

TEST(NullImageWidgetTest, PlaceholderHasASizeAndPaints)
{
    kit::setAssetRoot(QStringLiteral(QV_APP_DIR));
    std::unique_ptr<NullImageWidget> placeholder(nullImageWidget());
    EXPECT_FALSE(placeholder->size().isEmpty());
    QImage image(placeholder->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    placeholder->render(&image);
    bool painted = false;
    // Both loops stop at the first pixel that is not transparent, as one is enough.
    for (int y = 0; y < image.height() && !painted; ++y)
        for (int x = 0; x < image.width() && !painted; ++x)
            painted = image.pixelColor(x, y).alpha() > 0;
    EXPECT_TRUE(painted);
}

} // namespace
