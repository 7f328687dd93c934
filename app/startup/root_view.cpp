#include "startup/root_view.h"

#include "common/log/llog.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// Deprecated language codes the platform may still report.
QString currentLanguageCode(const QLocale& locale)
{
    QString code = locale.name().section(QLatin1Char('_'), 0, 0);
    if (code == QLatin1String("iw"))
        code = QStringLiteral("he");
    else if (code == QLatin1String("in"))
        code = QStringLiteral("id");
    return code;
}

} // namespace

MyApp::MyApp(QWidget* parent)
    : QWidget(parent)
{
    const QString systemLanguage = currentLanguageCode(QLocale::system());
    llog().t(QStringLiteral(" 读取  系统语言 systemLanguage :  ") + systemLanguage);
    setLocale(QLocale::system());

    auto* layout = new QVBoxLayout(this);
    auto* placeholder = new QLabel(QStringLiteral("Quorventa"), this);
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setFont(appTextStyle({.fontSize = uiRatio(28)}).font());
    layout->addWidget(placeholder);
}
