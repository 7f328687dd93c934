#pragma once
// A key of a box: an unsigned 32-bit integer or a text, ordered integers first, then texts
// by their UTF-16 code units.
#include <QString>

#include <variant>

namespace hive {

class HiveKey {
public:
    HiveKey(quint32 number)
        : m_key(number)
    {
    }
    HiveKey(QString text)
        : m_key(std::move(text))
        , m_prefix(prefixOf(std::get<1>(m_key)))
    {
    }
    HiveKey(const char* text)
        : HiveKey(QString::fromUtf8(text))
    {
    }

    bool isInt() const { return m_key.index() == 0; }
    quint32 toInt() const { return std::get<0>(m_key); }
    const QString& text() const { return std::get<1>(m_key); }
    QString toString() const { return isInt() ? QString::number(toInt()) : text(); }

    bool operator==(const HiveKey& other) const = default;
    bool operator<(const HiveKey& other) const;

private:
    // The first four code units of a text, the first in the highest bits, zero-padded. Keys
    // whose prefixes differ are ordered by them without reaching into the texts' memory.
    static quint64 prefixOf(const QString& text);

    std::variant<quint32, QString> m_key;
    quint64 m_prefix = 0;
};

// Texts compared by UTF-16 code units; a text that ends first comes first.
bool utf16Less(const QString& a, const QString& b);

} // namespace hive
