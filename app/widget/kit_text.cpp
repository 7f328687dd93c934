#include "widget/kit_text.h"

QString kitText(const QString& key)
{
    return key;
}

void onLanguageChanged(QObject* owner, std::function<void()> refresh)
{
    Q_UNUSED(owner);
    Q_UNUSED(refresh);
}
