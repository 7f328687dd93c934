/*
 * Cuts the build's product version at its first plus sign: "1.2.0+45" gives "1.2.0", and a text
 * without one stays whole.
 */
#include "pages/home/provider/package_version.h"

#include "env/build_flags.h"

QString versionBeforePlus(const QString& productVersion)
{
    return productVersion.section(QLatin1Char('+'), 0, 0);
}

QString packageVersion()
{
    return versionBeforePlus(QString::fromUtf8(env::build::productVersion));
}
