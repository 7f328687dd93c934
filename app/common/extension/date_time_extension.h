#pragma once
// Date-time formatting by date patterns ("yyyy", "MM", "dd", "HH", "mm", "ss"; other characters
// are copied).
#include <QDateTime>
#include <QString>

namespace DateTimeExtension {

// Digits are always Latin: the results are stored in documents and sent to the service.
QString format(const QDateTime& dateTime, const QString& pattern);

} // namespace DateTimeExtension
