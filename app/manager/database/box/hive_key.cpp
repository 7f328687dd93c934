#include "manager/database/box/hive_key.h"

#include <algorithm>

namespace hive {

bool utf16Less(const QString& a, const QString& b)
{
    const ushort* pa = a.utf16();
    const ushort* pb = b.utf16();
    return std::lexicographical_compare(pa, pa + a.size(), pb, pb + b.size());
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
