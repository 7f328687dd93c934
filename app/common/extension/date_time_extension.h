#pragma once
// Date-time formatting by date patterns ("yyyy", "MM", "dd", "HH", "mm", "ss"; other characters
// are copied) and the ten-digit timestamp sent to the service.
#include <QDateTime>
#include <QString>

namespace DateTimeExtension {

// Digits are always Latin: the results are stored in documents and sent to the service.
QString format(const QDateTime& dateTime, const QString& pattern);
// Whole seconds since 1970-01-01 UTC, fractions dropped.
qint64 getCurrent10Timestamp(const QDateTime& dateTime);

} // namespace DateTimeExtension
