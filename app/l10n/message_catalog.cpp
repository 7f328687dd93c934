/*
 * Converts a generated UTF-16 catalog into a hash of ready messages plus a list of its keys.
 */
#include "l10n/message_catalog.h"

MessageCatalog::MessageCatalog(const intl::CatalogSource& source)
    : m_localeName(QString::fromUtf16(source.localeName))
{
    m_keys.reserve(qsizetype(source.count));
    m_messages.reserve(qsizetype(source.count));
    for (std::size_t i = 0; i < source.count; ++i) {
        const intl::CatalogEntry& entry = source.entries[i];
        const QString key = QString::fromUtf16(entry.key);
        const QString text = QString::fromUtf16(entry.text);
        m_keys.append(key);
        // Only entries with values are parsed for placeholders; in the others "{0}" stays plain
        // text.
        m_messages.insert(key, entry.valueCount > 0 ? Message::format(text, entry.valueCount) : Message::simple(text));
    }
}

// The pointer leads into this catalog's hash and must not outlive the catalog.
const Message* MessageCatalog::find(const QString& key) const
{
    auto it = m_messages.constFind(key);
    return it == m_messages.constEnd() ? nullptr : &it.value();
}
