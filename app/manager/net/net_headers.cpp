/*
 * Keeps headers in a short ordered list that is searched from the front, with names compared
 * without regard to case.
 */
#include "manager/net/net_headers.h"

NetHeaders::NetHeaders(std::initializer_list<Entry> entries)
{
    // Going through set() means a name given twice leaves one entry, with the first spelling and
    // the last value.
    for (const Entry& entry : entries)
        set(entry.first, entry.second);
}

void NetHeaders::set(const QByteArray& name, const QString& value)
{
    for (Entry& entry : m_entries) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    m_entries.append({name, value});
}

QString NetHeaders::value(const QByteArray& name) const
{
    for (const Entry& entry : m_entries) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    // A missing header gives the same empty text as an empty one; contains() tells them apart.
    return {};
}

bool NetHeaders::contains(const QByteArray& name) const
{
    for (const Entry& entry : m_entries) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
