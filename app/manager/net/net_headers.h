#pragma once
// The client's default request headers: names with their exact spelling, kept in order;
// names match without regard to case, as HTTP does.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class NetHeaders {
public:
    using Entry = QPair<QByteArray, QString>;

    NetHeaders() = default;
    NetHeaders(std::initializer_list<Entry> entries);

    // Replaces the value of a present header (keeping its place and spelling), else appends.
    void set(const QByteArray& name, const QString& value);
    QString value(const QByteArray& name) const;
    bool contains(const QByteArray& name) const;
    const QList<Entry>& entries() const { return m_entries; }
    bool operator==(const NetHeaders&) const = default;

private:
    QList<Entry> m_entries;
};
