#pragma once
// Date-time texts and the ten-digit timestamp sent to the service.
#include <QDateTime>
#include <QString>

namespace DateTimeExtension {

// The date-time in the default locale with a date pattern such as "yyyy-MM-dd HH:mm:ss".
QString format(const QDateTime& dateTime, const QString& pattern);
// Whole seconds since 1970-01-01 UTC, fractions dropped.
qint64 getCurrent10Timestamp(const QDateTime& dateTime);

} // namespace DateTimeExtension
