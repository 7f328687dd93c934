#pragma once
// The texts of the interface in the current language. Every text the user sees is named by
// a message key and looked up here when it is shown:
//
//   Localize::load(LocaleId("de"));               // switch language (never fails)
//   QString ok = Localize::current()->button_ok(); // accessor: English text as fallback
//   QString t = keyLookup(QStringLiteral("tips")); // run-time key: the key as fallback
#include "generated/intl/localize_accessors.h"
#include "l10n/locale_id.h"

#include <QString>
#include <QVariantList>

class Localize : public LocalizeAccessors<Localize> {
public:
    // Makes the locale current, registering its catalog when one exists, and returns the
    // new instance (also kept as current()). A locale without a catalog is no error: every
    // accessor then gives its English text and every key lookup its key.
    static Localize load(const LocaleId& locale);
    // The instance of the latest load; nullptr before the first.
    static const Localize* current();

private:
    friend class LocalizeAccessors<Localize>;
    static QString simpleMessage(const char16_t* key, const char16_t* english);
    static QString formatMessage(const char16_t* key, const char16_t* englishPattern, const QVariantList& values);
};

// The text of a message key in the current language, or the key itself when the current
// catalog lacks it. For simple messages only; format messages have their accessors.
QString keyLookup(const QString& key);
