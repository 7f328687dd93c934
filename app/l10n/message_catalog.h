#pragma once
// The messages of one language by key, built once from its generated catalog.
#include "generated/intl/catalog_source.h"
#include "l10n/message.h"

#include <QHash>
#include <QString>
#include <QStringList>

class MessageCatalog {
public:
    explicit MessageCatalog(const intl::CatalogSource& source);

    const QString& localeName() const { return m_localeName; }
    // The entry of a key, compared exactly; nullptr when the catalog lacks it.
    const Message* find(const QString& key) const;
    // The keys in catalog order.
    const QStringList& keys() const { return m_keys; }

private:
    QString m_localeName;
    QStringList m_keys;
    QHash<QString, Message> m_messages;
};
