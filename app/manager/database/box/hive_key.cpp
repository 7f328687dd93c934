#include "manager/database/box/hive_key.h"

#include <algorithm>

namespace hive {

bool utf16Less(const QString& a, const QString& b)
{
    return QStringView(a).compare(QStringView(b), Qt::CaseSensitive) < 0;
}

bool HiveKey::operator<(const HiveKey& other) const
{
    if (isInt() != other.isInt())
        return isInt();
    if (isInt())
        return toInt() < other.toInt();
    return utf16Less(text(), other.text());
}

} // namespace hive
