#pragma once
// Which locales the interface supports, and loading one: what the root view hands to the
// UI toolkit when it fixes the toolkit's locale at start-up.
#include "l10n/locale_id.h"
#include "l10n/localize.h"

#include <QList>

// Qt takes no such delegate: AppLang::changeLang loads the catalog, loadToolkitTranslations Qt's own texts.
class AppLocalizationDelegate {
public:
    // The 23 interface languages; the first is the default when nothing matches.
    static const QList<LocaleId>& supportedLocales();
    // True when the locale's language is one of them; script and country play no part.
    bool isSupported(const LocaleId& locale) const;
    Localize load(const LocaleId& locale) const { return Localize::load(locale); }
};
