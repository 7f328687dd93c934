#include "l10n/toolkit_translations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

void loadToolkitTranslations(const QLocale& locale)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    static QPointer<QTranslator> installed;
    // Removing and installing tells every open widget to retranslate, so an open dialog follows.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    auto* translator = new QTranslator(app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    // The toolkit's right-to-left catalogs ask for a mirrored layout. The program's views are
    // placed left to right in every language, so the direction is fixed rather than taken from
    // the catalog (an explicit direction is not recomputed on the language change that follows).
    if (qobject_cast<QGuiApplication*>(app))
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}
