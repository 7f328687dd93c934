#include "widget/app_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void registerAppFontSubstitutes()
{
    const QStringList candidates = {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                                    QStringLiteral("Noto Sans SC"), QStringLiteral("Droid Sans Fallback")};
    const QStringList installed = QFontDatabase::families();
    QStringList substitutes;
    for (const QString& family : candidates) {
        if (installed.contains(family))
            substitutes << family;
    }
    if (!substitutes.isEmpty())
        QFont::insertSubstitutions(QString::fromLatin1(kAppFontFamily), substitutes);
}
