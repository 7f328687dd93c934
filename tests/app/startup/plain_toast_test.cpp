/*
 * Checks the toast shown over a window, and the colours of the application palette. The fake clock
 * is made before the toast, so its fades move only as far as the test advances them, and the
 * results are read from its opacity, its visibility and a rendered image. The palette test needs
 * neither clock nor window.
 */
#include "startup/plain_toast.h"

#include "startup/app_theme.h"
#include "support/fake_clock.h"

#include "common/color/app_colors.h"

#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

TEST(PlainToast, FadesInStaysAndFadesOutOnTheClock)
{
    FakeClock clock;
    QWidget window;
    window.resize(800, 600);
    PlainToastHost host(&window);
    window.show();
    EXPECT_TRUE(host.testAttribute(Qt::WA_TransparentForMouseEvents)) << "never takes input";

    host.show(QStringLiteral("已复制 Copied"));
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(host.text(), QStringLiteral("已复制 Copied"));
    // Half of the 250 ms fade-in, where a linear fade would stand at 0.5.
    clock.advance(125);
    EXPECT_GT(host.opacity(), 0.0);
    EXPECT_LT(host.opacity(), 0.5) << "ease-in starts slowly";
    clock.advance(125 + 16);  // the first frame past the fade-in
    EXPECT_DOUBLE_EQ(host.opacity(), 1.0);
    // Brings the total to 2534 ms, just short of the 2550 ms at which fade-in and stay end. The
    // next steps reach 2675 ms, inside the fade-out, and 2825 ms, past its end.
    clock.advance(2300 - 32);
    EXPECT_DOUBLE_EQ(host.opacity(), 1.0);
    clock.advance(16 + 125);
    EXPECT_LT(host.opacity(), 1.0);
    clock.advance(150);
    EXPECT_FALSE(host.isVisible());
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(PlainToast, DrawsWhiteTextOnADarkBoxInTheCentre)
{
    FakeClock clock;
    QWidget window;
    window.resize(400, 300);
    PlainToastHost host(&window);
    host.show(QStringLiteral("Saved"));
    // Well inside the span of full opacity.
    clock.advance(1000);
    QImage image(host.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    host.render(&image);
    const QColor centre = image.pixelColor(200, 150);
    EXPECT_LT(centre.lightness(), 128) << "dark box or white text over the centre";
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white)) << "the window around stays undimmed";
}

TEST(AppTheme, LightPaletteWithTheBrandColours)
{
    const QPalette palette = appThemePalette();
    EXPECT_EQ(palette.color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(palette.color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(palette.color(QPalette::Highlight).rgba(), kNattierThemeColor);
    EXPECT_EQ(palette.color(QPalette::Link).rgba(), kThemeColor);
}
