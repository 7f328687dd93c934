/*
 * Builds the list of supported locales once and checks a locale's language against it.
 */
#include "l10n/app_localization_delegate.h"

const QList<LocaleId>& AppLocalizationDelegate::supportedLocales()
{
    static const QList<LocaleId> locales = [] {
        QList<LocaleId> list;
        for (const char* code : {"en", "ar", "cs", "de", "el", "es", "fr", "he", "hu", "it", "ja", "ko",
                                 "pl", "pt", "ru", "sk", "sl", "sv", "th", "tr", "vi", "zh"})
            list.append(LocaleId(QString::fromLatin1(code)));
        // Shares its language code with the plain "zh" entry, so it adds nothing to isSupported:
        // "zh" with any script is already accepted, while "nl" is refused.
        list.append(LocaleId(QStringLiteral("zh"), QStringLiteral("Hant")));
        return list;
    }();
    return locales;
}

bool AppLocalizationDelegate::isSupported(const LocaleId& locale) const
{
    for (const LocaleId& supported : supportedLocales()) {
        if (supported.languageCode() == locale.languageCode())
            return true;
    }
    return false;
}
