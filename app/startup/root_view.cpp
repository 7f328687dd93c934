#include "startup/root_view.h"

#include "l10n/app_lang.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"
#include "widget/overlay/overlay_service.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

MyApp::MyApp(QWidget* parent)
    : QWidget(parent)
{
    const std::shared_ptr<AppLang> lang = appLangProvider().read();
    setLocale(QLocale(langLocale(lang->state()).toString()));
    // The home view sends the language header on its builds; this page stands in for it.
    lang->initLang();

    // Dialogs and toasts lie over every page.
    setOverlayService(new OverlayService(this));

    auto* layout = new QVBoxLayout(this);
    auto* placeholder = new QLabel(QStringLiteral("Quorventa"), this);
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setFont(appTextStyle({.fontSize = uiRatio(28)}).font());
    layout->addWidget(placeholder);
}
