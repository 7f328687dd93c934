/*
 * Reports the system's kernel type and a bare version number cut out of the text Qt supplies.
 */
#include "common/web/platform_info.h"

#include <QSysInfo>

QString systemName()
{
    return QSysInfo::kernelType();
}

QString systemVersion()
{
    // Qt answers "unknown" when it cannot determine the product version; the kernel version then
    // stands in.
    return versionNumberIn(QSysInfo::productVersion() == QLatin1String("unknown") ? QSysInfo::kernelVersion()
                                                                                  : QSysInfo::productVersion());
}

QString versionNumberIn(const QString& versionText)
{
    qsizetype start = -1;
    for (qsizetype i = 0; i < versionText.size(); ++i) {
        if (versionText[i] >= QLatin1Char('0') && versionText[i] <= QLatin1Char('9')) {
            start = i;
            break;
        }
    }
    if (start < 0)
        return QStringLiteral("未找到版本号");
    // The run ends at the first character that is neither digit nor dot: "5.15.0-91-generic" gives
    // "5.15.0". A trailing dot is kept, so "v7.x" gives "7.".
    qsizetype end = start + 1;
    while (end < versionText.size()
           && ((versionText[end] >= QLatin1Char('0') && versionText[end] <= QLatin1Char('9'))
               || versionText[end] == QLatin1Char('.')))
        ++end;
    return versionText.mid(start, end - start);
}
