#include "widget/kit_text.h"

#include "l10n/app_lang.h"
#include "l10n/localize.h"

namespace {

// Holds a watch of the language for as long as its owner lives.
class LanguageWatch : public QObject {
public:
    LanguageWatch(QObject* owner, std::function<void()> refresh)
        : QObject(owner)
    {
        m_subscription = appLangProvider().watch([refresh = std::move(refresh)](const LangType&) { refresh(); });
    }

private:
    state::Subscription m_subscription;
};

} // namespace

QString kitText(const QString& key)
{
    if (key.isEmpty())
        return key;
    return keyLookup(key);
}

void onLanguageChanged(QObject* owner, std::function<void()> refresh)
{
    if (owner && refresh)
        new LanguageWatch(owner, std::move(refresh));
}
