#pragma once
// Holds the catalogs loaded so far and the current locale name, and answers lookups with
// the fallback rules: no catalog or no entry gives the caller's default text.
#include "generated/intl/catalog_source.h"
#include "l10n/message_catalog.h"

#include <QString>
#include <QVariantList>

#include <map>
#include <memory>
#include <optional>
#include <span>

class MessageRegistry {
public:
    // `sources`: the catalogs that exist; `startLocaleName`: the current locale name until
    // the first load.
    MessageRegistry(std::span<const intl::CatalogSource* const> sources, QString startLocaleName);

    // Registers the catalog a locale name resolves to (building it on first use); false when
    // there is none.
    bool initializeMessages(const QString& localeName);
    void setCurrentLocale(const QString& localeName) { m_currentLocale = localeName; }
    const QString& currentLocale() const { return m_currentLocale; }
    bool initialized() const { return m_initialized; }

    // The message of `key` in the current language applied to `values`, else `defaultText`.
    // An empty key is looked up as the default text.
    QString lookup(const QString& key, const QString& defaultText, const QVariantList& values = {});

    // The catalog registered under a name, if any.
    const MessageCatalog* registered(const QString& name) const;

private:
    const intl::CatalogSource* source(const QString& localeName) const;
    const MessageCatalog* catalogForCurrentLocale();

    std::span<const intl::CatalogSource* const> m_sources;
    QString m_currentLocale;
    bool m_initialized = false;
    std::map<QString, std::shared_ptr<const MessageCatalog>> m_catalogs;
    // The previous lookup's locale name and the catalog found for it (nullptr: none).
    std::optional<QString> m_lastLocale;
    const MessageCatalog* m_lastCatalog = nullptr;
};

// The process-wide registry over the generated catalogs.
MessageRegistry& messageRegistry();
