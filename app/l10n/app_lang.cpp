/*
 * Picks, switches and stores the interface language. On first use build() takes the stored code or
 * else the platform's language; changeLang then loads the catalog, publishes the state, stores the
 * code and renews the service header, in that order. The holder gets its own copy of the installed
 * services when the provider creates it.
 */
#include "l10n/app_lang.h"

#include "common/log/llog.h"
#include "l10n/localize.h"
#include "l10n/message_registry.h"

AppLang::AppLang(Services services)
    : m_services(std::move(services))
{
}

LangType AppLang::platformLang(const char* logPrefix) const
{
    const QString code = currentLanguageCode(m_services.platformLanguageCode ? m_services.platformLanguageCode()
                                                                             : LocaleId::system().languageCode());
    llog().t(QString::fromUtf8(logPrefix) + code);
    // A code missing from the language table already comes back as English, so only the code
    // "system" needs the check below.
    const LangType type = langTypeFromValue(code);
    return type == LangType::system ? LangType::en : type;
}

LangType AppLang::build()
{
    if (m_services.store && m_services.store->hasValue(QString::fromLatin1(kStoreKey))) {
        const std::optional<QVariant> stored = m_services.store->getValue(QString::fromLatin1(kStoreKey));
        // A stored code that the table doesn't know gives English here, not the platform's
        // language.
        const LangType type = langTypeFromValue(stored ? stored->toString() : QString());
        // "system" is never stored; treat a stray one as a fresh start.
        if (type != LangType::system)
            return type;
    }
    return platformLang(" 初始化  系统语言 systemLanguage :  ");
}

void AppLang::changeLang(LangType type)
{
    // Resolved first, so that the state and the store receive a concrete language. Choosing
    // `system` when the platform gives "de" stores "de", and later starts keep German even if the
    // platform's language changes.
    const LangType next = type == LangType::system ? platformLang(" 使用系统语言 systemLanguage :  ") : type;
    // The catalog first, so that watchers rebuilding on the new state read the new language.
    const LocaleId locale = langLocale(next);
    Localize::load(locale);
    setState(next);
    llog().t(QStringLiteral("切换语言 当前 :  ") + messageRegistry().currentLocale() + QStringLiteral(" selectLocale:")
             + locale.toString());
    if (m_services.store)
        m_services.store->addKeyValue(QString::fromLatin1(kStoreKey), langCode(next));
    // Must follow setState, because the header code is taken from the current state.
    initLang();
}

void AppLang::initLang()
{
    if (m_services.setLanguageHeader)
        m_services.setLanguageHeader(currentLangCode());
}

namespace {

AppLang::Services& installedServices()
{
    static AppLang::Services services;
    return services;
}

} // namespace

void installAppLangServices(AppLang::Services services)
{
    installedServices() = std::move(services);
}

state::Single<AppLang>& appLangProvider()
{
    static state::Single<AppLang> provider([] { return std::make_shared<AppLang>(installedServices()); },
                                           state::Lifetime::KeepAlive);
    return provider;
}
