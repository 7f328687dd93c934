#include "common/extension/date_time_extension.h"

#include <QLocale>

namespace DateTimeExtension {

QString format(const QDateTime& dateTime, const QString& pattern)
{
    return QLocale::c().toString(dateTime, pattern);
}

qint64 getCurrent10Timestamp(const QDateTime& dateTime)
{
    const qint64 ms = dateTime.toMSecsSinceEpoch();
    // Floor, so that a moment just before 1970 is not counted as 1970 itself.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

} // namespace DateTimeExtension
