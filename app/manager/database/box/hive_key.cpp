#include "manager/database/box/hive_key.h"

#include <algorithm>

namespace hive {

bool utf16Less(const QString& a, const QString& b)
{
    return QStringView(a).compare(QStringView(b), Qt::CaseSensitive) < 0;
}

quint64 HiveKey::prefixOf(const QString& text)
{
    quint64 prefix = 0;
    for (qsizetype i = 0; i < 4; ++i)
        prefix = (prefix << 16) | (i < text.size() ? text.at(i).unicode() : 0);
    return prefix;
}

bool HiveKey::operator<(const HiveKey& other) const
{
    if (isInt() != other.isInt())
        return isInt();
    if (isInt())
        return toInt() < other.toInt();
    // Differing padded prefixes order the texts: where they differ both texts have a code
    // unit, or only the shorter one ends there (padding 0 below any code unit but 0).
    if (m_prefix != other.m_prefix)
        return m_prefix < other.m_prefix;
    return utf16Less(text(), other.text());
}

} // namespace hive
