#include "startup/root_view.h"

#include "l10n/app_lang.h"
#include "l10n/localize.h"
#include "manager/screen/screen_manage.h"
#include "startup/app_theme.h"
#include "startup/plain_toast.h"
#include "widget/app_text_style.h"
#include "widget/overlay/overlay_service.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

MyApp::MyApp(QWidget* parent)
    : QWidget(parent)
{
    const std::shared_ptr<AppLang> lang = appLangProvider().read();
    // The catalog of the chosen language, loaded before the first text is looked up.
    const LocaleId locale = langLocale(lang->state());
    Localize::load(locale);
    setLocale(QLocale(locale.toString()));
    setPalette(appThemePalette());
    setAutoFillBackground(true);
    // The home view sends the language header on its builds; this page stands in for it.
    lang->initLang();

    // Dialogs and toasts lie over every page.
    setOverlayService(new OverlayService(this));
    // The plain toast lies above any dialog.
    auto* plainToast = new PlainToastHost(this);
    setPlainToastHost(plainToast);

    auto* layout = new QVBoxLayout(this);
    auto* placeholder = new QLabel(QStringLiteral("Quorventa"), this);
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setFont(appTextStyle({.fontSize = uiRatio(28)}).font());
    layout->addWidget(placeholder);
    plainToast->raise();
}
