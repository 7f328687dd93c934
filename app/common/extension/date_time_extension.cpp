#include "common/extension/date_time_extension.h"

#include <QLocale>

namespace DateTimeExtension {

QString format(const QDateTime& dateTime, const QString& pattern)
{
    return QLocale::c().toString(dateTime, pattern);
}

} // namespace DateTimeExtension
