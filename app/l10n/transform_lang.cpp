/*
 * Asks the installed callback for the word under "column" and creates the shared holder at its
 * first use.
 */
#include "l10n/transform_lang.h"

QString TransformLang::getWord() const
{
    return m_translate ? m_translate(QStringLiteral("column")) : QString();
}

state::Single<TransformLang>& transformLangProvider()
{
    static state::Single<TransformLang> provider([] { return std::make_shared<TransformLang>(); },
                                                 state::Lifetime::KeepAlive);
    return provider;
}
