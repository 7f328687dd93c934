/*
 * Takes the brand name from the environment and maps brand names to a window title and icon paths;
 * names are compared exactly, case included.
 */
#include "runner/brand.h"

#include <cstdlib>

namespace runner {

QString brandNameFromEnvironment()
{
    const char* value = std::getenv("APP_Name");
    // Only an absent variable gives the default; one that is set but empty gives an empty name.
    return value ? QString::fromUtf8(value) : QString::fromLatin1(kDefaultBrandName);
}

QString iconFileForBrand(const QString& brandName)
{
    return brandName == QLatin1String("Druma") ? QStringLiteral("resources/druma_desktop.ico")
                                                : QStringLiteral("resources/quorventa_desktop.ico");
}

QStringList desktopIconFilesForBrand(const QString& brandName)
{
    const QString name = brandName == QLatin1String("Druma") ? QStringLiteral("druma") : QStringLiteral("quorventa");
    QStringList files;
    // The first arg fills both %1 places: for Druma, 16 gives
    // resources/hicolor/16x16/apps/druma.png.
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
        files.append(QStringLiteral("resources/hicolor/%1x%1/apps/%2.png").arg(side).arg(name));
    return files;
}

QString titleForBrand(const QString& brandName)
{
    return brandName == QLatin1String("Quorventa") ? QStringLiteral("Quorventa") : QStringLiteral("Druma");
}

} // namespace runner
