/*
 * Checks how the APP_Name environment variable is turned into a brand, and the brand into a window
 * title and an icon file, then checks the icon pictures and the desktop entry on disk. The first
 * test changes the environment of the whole test process and clears the variable at the end.
 */
#include "runner/brand.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

struct BrandCase {
    // No value means the variable is unset, which is a different case from set but empty.
    std::optional<const char*> appName;
    const char* icon;
    const char* title;
};

} // namespace

// Names are matched exactly, case included, and title and icon fall back differently: "druma" gets
// the title Druma but the Quorventa icon. Only an unset variable counts as Quorventa without
// naming it.
TEST(Brand, AppNameChoosesTitleAndIcon)
{
    const BrandCase cases[] = {
        {std::nullopt, "resources/quorventa_desktop.ico", "Quorventa"},
        {"Quorventa", "resources/quorventa_desktop.ico", "Quorventa"},
        {"Druma", "resources/druma_desktop.ico", "Druma"},
        {"druma", "resources/quorventa_desktop.ico", "Druma"},
        {"QUORVENTA", "resources/quorventa_desktop.ico", "Druma"},
        {"", "resources/quorventa_desktop.ico", "Druma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appName ? *c.appName : "(unset)");
        if (c.appName)
            setenv("APP_Name", *c.appName, 1);
        else
            unsetenv("APP_Name");
        const QString brand = runner::brandNameFromEnvironment();
        EXPECT_EQ(runner::iconFileForBrand(brand), QString::fromLatin1(c.icon));
        EXPECT_EQ(runner::titleForBrand(brand), QString::fromLatin1(c.title));
    }
    unsetenv("APP_Name");
}

TEST(Brand, TheDesktopSizesOfTheBrandIconAreInTheResources)
{
    for (const char* brand : {"Quorventa", "Druma"}) {
        SCOPED_TRACE(brand);
        const QStringList files = runner::desktopIconFilesForBrand(QLatin1String(brand));
        ASSERT_EQ(files.size(), 8);
        for (const QString& file : files) {
            // The bundle carries the picture, square and as large as its folder says.
            const QImage image(QStringLiteral(QV_BUNDLE_DIR "/") + file);
            ASSERT_FALSE(image.isNull()) << file.toStdString();
            // The side is read from the third path part: in "a/b/48x48/c.png" that is "48x48", and
            // the text before the x gives 48.
            const int side = file.section(QLatin1Char('/'), 2, 2).section(QLatin1Char('x'), 0, 0).toInt();
            EXPECT_EQ(image.size(), QSize(side, side)) << file.toStdString();
        }
        const QString name = QString::fromLatin1(brand).toLower();
        QFile desktop(QStringLiteral(QV_BUNDLE_DIR "/resources/") + name + QStringLiteral(".desktop"));
        ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
        // The line breaks on both sides demand the whole line, so a longer icon name would not
        // match.
        EXPECT_TRUE(desktop.readAll().contains(("\nIcon=" + name + "\n").toUtf8()));
    }
}
