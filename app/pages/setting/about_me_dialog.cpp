/*
 * Builds the content of the about dialog as one fixed column and opens it through the overlay
 * service. The constructor sets every text once; after that the version line is rewritten by
 * showVersion() whenever the package data reports a change. The brand flag picks the logo and the
 * rights notice. The web addresses are stored when the dialog is built, and the link line carries
 * short words that the click handler maps to them.
 */
#include "pages/setting/about_me_dialog.h"

#include "common/color/app_colors.h"
#include "common/web/url_tool.h"
#include "common/web/web_url.h"
#include "env/env.h"
#include "l10n/app_lang.h"
#include "l10n/localize.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/provider/package_data_view_model.h"
#include "widget/app_text_style.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"
#include "widget/overlay/overlay_service.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The key's text, or `fallback` when no catalog has it.
QString textOr(const QString& key, const QString& fallback)
{
    // A lookup without a result gives the key back, so equality means that no text was found.
    const QString text = keyLookup(key);
    return text == key ? fallback : text;
}

// `fontSize` is in unscaled units; uiRatio is applied here, so callers must not scale it first.
QLabel* centred(const QString& text, double fontSize, QRgb color = kBlackColor282828)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(appTextStyle({.color = color, .fontSize = uiRatio(fontSize)}).font());
    // A QFont carries no colour, so the colour goes in by style sheet. name() drops the alpha
    // part: 0xFF999999 becomes #999999.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(color).name()));
    return label;
}

} // namespace

QString brandRightsNotice()
{
    return kIsQuorventa ? QStringLiteral("Copyright © Quorventa. All rights reserved.")
                        : QStringLiteral("Copyright © Druma. All rights reserved.");
}

AboutMeDialog::AboutMeDialog(double width, double height, QWidget* parent)
    : QWidget(parent)
{
    // `height` is that of the whole dialog; the title bar's share is taken off so that title and
    // content together fill it.
    setFixedSize(qRound(width), qRound(height - kDialogTitleWidgetHeight()));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("background: white;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(qRound(uiRatio(30)));

    auto* logo = new QLabel;
    logo->setObjectName(QStringLiteral("logo"));
    const QString logoPath = kIsQuorventa ? QStringLiteral("assets/images/logo_quorventa_blue@2x.png")
                                          : QStringLiteral("assets/druma/images/logo_druma_blue@2x.png");
    // Keeps the path readable on the label, since a pixmap doesn't tell which file it came from.
    logo->setProperty("asset", logoPath);
    logo->setPixmap(kit::assetPixmap(logoPath, QSizeF(uiRatio(120), 0)));
    logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo);
    layout->addSpacing(qRound(uiRatio(10)));
    layout->addWidget(centred(kitText(QStringLiteral("setting_descr_app")), 14));
    layout->addSpacing(qRound(uiRatio(270)));

    // Starts empty and has to exist before the watch below is set up, because showVersion() writes
    // to it.
    m_version = centred(QString(), 14);
    m_version->setObjectName(QStringLiteral("version"));
    layout->addWidget(m_version);
    m_packageWatch = packageDataViewModelProvider().watch([this](const PackageLoad&) { showVersion(); });
    // Fills the line at once, without relying on the watch to report the present state.
    showVersion();

    layout->addSpacing(qRound(uiRatio(10)));
    QLabel* rights = centred(brandRightsNotice(), 12, 0xFF999999);
    rights->setObjectName(QStringLiteral("rights"));
    layout->addWidget(rights);
    layout->addSpacing(qRound(uiRatio(10)));

    // The addresses follow the language the line was built in.
    const QString code = appLangProvider().read()->currentLangCode();
    m_userAgreement = WebUrl::userAgreement(code);
    m_privacyPolicy = WebUrl::privacyPolicy(code);
    const QString theme = QColor(kThemeColor).name();
    const QString link = QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none;\">%3</a>");
    // The link targets are just the words "agreement" and "privacy". The texts are escaped because
    // they sit inside markup, where a "<" or "&" would be read as HTML. arg() with three values
    // fills all places in one pass, so a "%1" within a text stays as it is.
    m_links = centred(link.arg(QStringLiteral("agreement"), theme,
                               textOr(QStringLiteral("user_agreement"), QStringLiteral("User Agreement")).toHtmlEscaped())
                          + QLatin1Char(' ') + textOr(QStringLiteral("user_and"), QStringLiteral("and")).toHtmlEscaped()
                          + QLatin1Char(' ')
                          + link.arg(QStringLiteral("privacy"), theme,
                                     textOr(QStringLiteral("user_privetText"), QStringLiteral("Privacy Policy")).toHtmlEscaped()),
                      13, kBlackColor);
    m_links->setObjectName(QStringLiteral("legalLinks"));
    m_links->setTextFormat(Qt::RichText);
    // Makes the links clickable without making the text selectable. QLabel's own opening of links
    // is left off, so a click arrives as linkActivated.
    m_links->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(m_links, &QLabel::linkActivated, this, [this](const QString& which) {
        // Every word other than "agreement" leads to the privacy policy, so a third link would
        // need its own case here.
        UrlTool::openURL(which == QLatin1String("agreement") ? m_userAgreement : m_privacyPolicy);
    });
    layout->addWidget(m_links);
    // Takes up the height left over, which keeps the lines above at their set distances.
    layout->addStretch();
}

// Reads the holder's current state instead of taking it as an argument, so the constructor and the
// watch can both call it. The words for loading and error are fixed, not looked up by language; a
// loaded version 1.2.0 shows as V1.2.0.
void AboutMeDialog::showVersion()
{
    const PackageLoad& load = packageDataViewModelProvider().read()->state();
    switch (load.phase) {
    case PackageLoad::Phase::loading:
        m_version->setText(QStringLiteral("loading"));
        break;
    case PackageLoad::Phase::error:
        m_version->setText(QStringLiteral("error"));
        break;
    case PackageLoad::Phase::data:
        m_version->setText(QLatin1Char('V') + load.info.version);
        break;
    }
}

void showAboutMeDialog()
{
    // Checked before the content is created, so no widget is left without an owner.
    OverlayService* service = overlayService();
    if (!service)
        return;
    const double width = uiRatio(500);
    const double height = uiRatio(540);
    // The same scaled size goes to the content and to the frame around it; the content subtracts
    // the title bar itself.
    service->showDialog(publicDialogWidget(new AboutMeDialog(width, height), QStringLiteral("setting_about"),
                                           {.width = width, .height = height, .bgColor = Qt::white}));
}
