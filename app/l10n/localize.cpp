#include "l10n/localize.h"

#include "l10n/locale_name.h"
#include "l10n/message.h"
#include "l10n/message_registry.h"
#include "l10n/toolkit_translations.h"

#include <QLocale>

#include <optional>

namespace {

std::optional<Localize>& currentInstance()
{
    static std::optional<Localize> instance;
    return instance;
}

// The name a locale is registered and looked up under: an empty country code is dropped.
QString loadName(const LocaleId& locale)
{
    if (locale.countryCode() && locale.countryCode()->isEmpty())
        return locale.languageCode();
    return locale.toString();
}

} // namespace

Localize Localize::load(const LocaleId& locale)
{
    const QString name = locale_name::canonicalized(loadName(locale));
    MessageRegistry& registry = messageRegistry();
    registry.initializeMessages(name);
    registry.setCurrentLocale(name);
    // Dates and numbers formatted without an explicit locale follow the loaded language.
    const QLocale qtLocale(name);
    QLocale::setDefault(qtLocale);
    // After the program's own catalog: the toolkit's texts of its standard controls.
    loadToolkitTranslations(qtLocale);
    currentInstance().emplace();
    return *currentInstance();
}

const Localize* Localize::current()
{
    return currentInstance() ? &*currentInstance() : nullptr;
}

QString Localize::simpleMessage(const char16_t* key, const char16_t* english)
{
    return messageRegistry().lookup(QString::fromUtf16(key), QString::fromUtf16(english));
}

QString Localize::formatMessage(const char16_t* key, const char16_t* englishPattern, const QVariantList& values)
{
    const QString english = Message::format(QString::fromUtf16(englishPattern), int(values.size())).apply(values);
    return messageRegistry().lookup(QString::fromUtf16(key), english, values);
}

QString keyLookup(const QString& key)
{
    return messageRegistry().lookup(key, key);
}
