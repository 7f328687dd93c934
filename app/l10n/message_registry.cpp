/*
 * Builds catalogs on demand and answers text lookups from the one that fits the current locale.
 * initializeMessages() resolves a name against the existing sources, whereas a lookup resolves the
 * current locale only against catalogs already registered. Making a locale current therefore does
 * not load its catalog.
 */
#include "l10n/message_registry.h"

#include "l10n/locale_id.h"
#include "l10n/locale_name.h"

MessageRegistry::MessageRegistry(std::span<const intl::CatalogSource* const> sources, QString startLocaleName)
    : m_sources(sources)
    , m_currentLocale(std::move(startLocaleName))
{
}

const intl::CatalogSource* MessageRegistry::source(const QString& localeName) const
{
    for (const intl::CatalogSource* candidate : m_sources) {
        if (QStringView(candidate->localeName) == localeName)
            return candidate;
    }
    return nullptr;
}

bool MessageRegistry::initializeMessages(const QString& localeName)
{
    const std::optional<QString> catalogName =
        locale_name::resolve(localeName, [this](const QString& name) { return source(name) != nullptr; });
    if (!catalogName)
        return false;
    m_initialized = true;
    if (!m_catalogs.count(*catalogName)) {
        // The source cannot be null here, because resolve() accepted the name only where source()
        // found one.
        auto catalog = std::make_shared<const MessageCatalog>(*source(*catalogName));
        // Both spellings share one catalog object, so either name finds it.
        m_catalogs[*catalogName] = catalog;
        m_catalogs[locale_name::canonicalized(*catalogName)] = catalog;
        // A remembered "no catalog" may be out of date now.
        m_lastLocale.reset();
        m_lastCatalog = nullptr;
    }
    return true;
}

const MessageCatalog* MessageRegistry::registered(const QString& name) const
{
    auto it = m_catalogs.find(name);
    return it == m_catalogs.end() ? nullptr : it->second.get();
}

// The result is remembered per locale name, including a result of none. With "de" registered and
// "de_AT" current, the language part leads to "de"; if nothing fits, the previous language is not
// used instead.
const MessageCatalog* MessageRegistry::catalogForCurrentLocale()
{
    if (m_lastLocale == m_currentLocale)
        return m_lastCatalog;
    const std::optional<QString> name =
        locale_name::resolve(m_currentLocale, [this](const QString& n) { return m_catalogs.count(n) != 0; });
    m_lastLocale = m_currentLocale;
    m_lastCatalog = name ? registered(*name) : nullptr;
    return m_lastCatalog;
}

QString MessageRegistry::lookup(const QString& key, const QString& defaultText, const QVariantList& values)
{
    if (!m_initialized)
        return defaultText;
    const MessageCatalog* catalog = catalogForCurrentLocale();
    if (!catalog)
        return defaultText;
    const Message* message = catalog->find(key.isEmpty() ? defaultText : key);
    // The default text is returned as it is, without applying `values`, so a caller must fill it
    // in beforehand.
    return message ? message->apply(values) : defaultText;
}

MessageRegistry& messageRegistry()
{
    static MessageRegistry registry(intl::allCatalogSources(), locale_name::canonicalized(LocaleId::system().toString()));
    return registry;
}
