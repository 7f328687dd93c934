#pragma once
// The language choices of the settings: follow the system, or one of the 23 interface
// languages, each with its stored code, its names and its locale.
#include "l10n/locale_id.h"

#include <QList>
#include <QString>

enum class LangType {
    system, en, zh, zht, ja, fr, it, de, es, pl, ru, th,
    ko, pt, cs, ar, sk, el, sv, sl, vi, tr, hu, he,
};

// Every member in order, `system` first.
const QList<LangType>& allLangTypes();
// The 23 languages in order, without `system`.
QList<LangType> getAllLang();
// The first member whose code equals `code` exactly; `en` when none does.
LangType langTypeFromValue(const QString& code);

// The code that is stored and compared with language codes; equals the member's name.
QString langCode(LangType type);
// What the settings list shows: the key "followerSystemLanguage" for `system`, else the
// language's own name.
QString langString(LangType type);
// The name in the list of the template upload dialog; empty for `system`.
QString langName(LangType type);
// The locale whose catalog serves the member (`system` gives English).
LocaleId langLocale(LangType type);
// The value of the service's language header: "zh-Hans", "zh-Hant", else the code.
QString langHeaderCode(LangType type);
// Chinese, Japanese or Korean (the template library narrows its tab bar for them).
bool isZRH(LangType type);
// "LangType." followed by the member's name.
QString langTypeText(LangType type);
