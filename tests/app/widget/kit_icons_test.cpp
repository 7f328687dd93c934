// The program's pictures: names resolve to the SVG files under app/assets, pictures are drawn
// at the device pixels of every screen factor, single-colour icons take the colour of their
// state and pictures with their own colours keep them.
#include "common/color/app_colors.h"
#include "widget/kit_icons.h"

#include <QImage>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

class KitIconsTest : public ::testing::Test {
protected:
    void SetUp() override { kit::setAssetRoot(QStringLiteral(QV_APP_DIR)); }
    void TearDown() override { kit::setAssetRoot({}); }

    // `name` drawn into a side × side box on a transparent picture of screen factor `dpr`.
    static QImage drawn(const QString& name, qreal side, qreal dpr, std::optional<QColor> tint = std::nullopt)
    {
        QImage image(QSize(int(std::ceil(side * dpr)), int(std::ceil(side * dpr))), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter p(&image);
        kit::paintAsset(p, QRectF(0, 0, side, side), name, tint);
        return image;
    }
    // The distinct colours of the fully opaque pixels.
    static QSet<QRgb> opaqueColours(const QImage& image)
    {
        QSet<QRgb> colours;
        const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (qAlpha(plain.pixel(x, y)) == 255)
                    colours.insert(plain.pixel(x, y) | 0xFF000000);
        return colours;
    }
};

TEST_F(KitIconsTest, ScaledPictureNamesFindTheirSvg)
{
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"assets/icons/menubar_save@2x.png", "/assets/icons/menubar_save.svg"},
        {"assets/icons/search@3x.png", "/assets/icons/search.svg"},
        {"assets/images/learning_image.png", "/assets/images/learning_image.svg"},
        {"assets/druma/icons/select@2x.png", "/assets/druma/icons/select.svg"},
        // A raster picture without an SVG is taken as it is.
        {"assets/icons/mouse_cursor-left@2x.png", "/assets/icons/mouse_cursor-left@2x.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::assetFile(QLatin1String(c.name)), QStringLiteral(QV_APP_DIR) + QLatin1String(c.file)) << c.name;
}

TEST_F(KitIconsTest, UnknownAndOutsideNamesHaveNoFileAndUnknownOnesAreNoted)
{
    for (const char* name : {"assets/icons/no_such_icon@2x.png", "../app/assets/icons/copy.svg", "/etc/hostname", ""}) {
        EXPECT_TRUE(kit::assetFile(QLatin1String(name)).isEmpty()) << name;
        QImage image = drawn(QLatin1String(name), 24, 1);
        EXPECT_TRUE(opaqueColours(image).isEmpty()) << name;
    }
    EXPECT_TRUE(kit::missingAssets().contains(QStringLiteral("assets/icons/no_such_icon@2x.png")));
    EXPECT_FALSE(kit::missingAssets().contains(QStringLiteral("assets/icons/menubar_save@2x.png")));
}

TEST_F(KitIconsTest, PicturesAreDrawnAtTheDevicePixelsOfEveryScaleFactor)
{
    const QString name = QStringLiteral("assets/icons/menubar_save@2x.png");
    for (const qreal dpr : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(dpr);
        const QPixmap pix = kit::assetPixmap(name, QSizeF(24, 24), Qt::black, dpr);
        EXPECT_EQ(pix.size(), QSize(int(std::ceil(24 * dpr)), int(std::ceil(24 * dpr))));
        EXPECT_DOUBLE_EQ(pix.devicePixelRatio(), dpr);
        // Painting on a device of that factor draws those very pixels, not a scaled copy.
        const QImage onDevice = drawn(name, 24, dpr, Qt::black);
        EXPECT_EQ(onDevice.convertToFormat(QImage::Format_ARGB32), pix.toImage().convertToFormat(QImage::Format_ARGB32));
    }
    // One side given: the other follows the picture's aspect (the 500 × 300 tips picture).
    EXPECT_EQ(kit::assetPixmap(QStringLiteral("assets/images/learning_image.png"), QSizeF(250, 0), {}, 1).size(), QSize(250, 150));
    EXPECT_EQ(kit::assetSize(QStringLiteral("assets/icons/copy@2x.png")), QSizeF(24, 24));
}

TEST_F(KitIconsTest, SingleColourIconsTakeTheColourOfTheirState)
{
    using kit::IconState;
    const QString name = QStringLiteral("assets/icons/menubar_save@2x.png");
    QSet<QRgb> seen;
    for (const IconState state : {IconState::normal, IconState::hover, IconState::pressed, IconState::selected, IconState::disabled}) {
        const QColor colour = kit::iconColor(state);
        EXPECT_EQ(opaqueColours(drawn(name, 24, 2, colour)), QSet<QRgb>{colour.rgb()}) << int(state);
        seen.insert(colour.rgb());
    }
    // Normal, hover (= selected), pressed and disabled differ; hover is the theme colour.
    EXPECT_EQ(seen.size(), 4);
    EXPECT_EQ(kit::iconColor(IconState::hover).rgb(), QColor::fromRgba(kThemeColor).rgb());
    // The icon engine of buttons draws the same states.
    const QIcon icon = kit::assetIcon(name);
    const QImage disabled = icon.pixmap(QSize(24, 24), 2.0, QIcon::Disabled).toImage();
    EXPECT_EQ(disabled.size(), QSize(48, 48));
    EXPECT_EQ(opaqueColours(disabled), QSet<QRgb>{kit::iconColor(IconState::disabled).rgb()});
}

TEST_F(KitIconsTest, PicturesWithTheirOwnColoursIgnoreTheTint)
{
    const QSet<QRgb> colours = opaqueColours(drawn(QStringLiteral("assets/druma/icons/select_check@2x.png"), 24, 2, Qt::red));
    EXPECT_FALSE(colours.contains(QColor(Qt::red).rgb()));
    EXPECT_TRUE(colours.contains(QColor(0xFF04BF8A).rgb()));
}

TEST_F(KitIconsTest, PicturesCanBeDrawnOnAPrintingThread)
{
    QImage image;
    std::thread worker([&] { image = drawn(QStringLiteral("assets/icons/null_image@2x.png"), 60, 3); });
    worker.join();
    EXPECT_FALSE(opaqueColours(image).isEmpty());
}

} // namespace
