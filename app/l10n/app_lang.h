#pragma once
// The current interface language: read from the stored choice (else the system language)
// on first use, changed by the settings, stored under "key_select_lang", and sent to the
// service as its language header. Views watch appLangProvider() to follow a change.
#include "l10n/key_value_store.h"
#include "l10n/lang_type.h"
#include "shared/state/family.h"
#include "shared/state/holder.h"

#include <QString>

#include <functional>
#include <memory>

class AppLang : public state::Holder<LangType> {
public:
    // What the language choice reaches outside itself.
    struct Services {
        std::shared_ptr<KeyValueStore> store;                       // none: nothing is kept
        std::function<void(const QString&)> setLanguageHeader;      // the service client's
        std::function<QString()> platformLanguageCode;              // none: the system's
    };

    static constexpr const char* kStoreKey = "key_select_lang";

    explicit AppLang(Services services);

    // Switches the language: loads its catalog, stores it and updates the language header.
    // `system` picks the platform's language.
    void changeLang(LangType type);
    // Sends the current language header.
    void initLang();

    QString currentLangCode() { return langHeaderCode(state()); }
    QString currentLangString() { return langString(state()); }
    bool isZRH() { return ::isZRH(state()); }

protected:
    LangType build() override;

private:
    // The member of the platform's current language (never `system`).
    LangType platformLang(const char* logPrefix) const;

    Services m_services;
};

// Sets what the process-wide AppLang reaches; call before the first appLangProvider().
void installAppLangServices(AppLang::Services services);
// The process-wide language holder; lives for the whole run.
state::Single<AppLang>& appLangProvider();
