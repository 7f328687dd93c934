#include "runner/brand.h"

#include <cstdlib>

namespace runner {

QString brandNameFromEnvironment()
{
    const char* value = std::getenv("APP_Name");
    return value ? QString::fromUtf8(value) : QString::fromLatin1(kDefaultBrandName);
}

QString iconFileForBrand(const QString& brandName)
{
    return brandName == QLatin1String("Druma") ? QStringLiteral("resources/druma_desktop.ico")
                                                : QStringLiteral("resources/quorventa_desktop.ico");
}

QString titleForBrand(const QString& brandName)
{
    return brandName == QLatin1String("Quorventa") ? QStringLiteral("Quorventa") : QStringLiteral("Druma");
}

} // namespace runner
