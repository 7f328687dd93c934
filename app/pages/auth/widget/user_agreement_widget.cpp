/*
 * Shows the consent tick box beside a sentence with two legal links, and supplies that linked text
 * and its click handler to the consent dialog too. The consent itself lives in the shared
 * provider, not in the widget: a click changes the provider, whose watch calls rebuild, which sets
 * the box again. A language change takes the same path, so texts and height follow the language.
 * The links carry short keys, which openLegalLink turns into an address at the moment of the
 * click.
 */
#include "pages/auth/widget/user_agreement_widget.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "common/web/url_tool.h"
#include "common/web/web_url.h"
#include "l10n/app_lang.h"
#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/agreement_state_vm.h"
#include "widget/app_text_style.h"
#include "widget/kit_text.h"
#include "widget/views/pz_check_box.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QString colour(QRgb rgb)
{
    // Drops the alpha byte and pads to six digits: 0xFF00A0FF becomes "#00a0ff", whose leading
    // zeros would otherwise be lost.
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

QString run(const QString& text, QRgb rgb, double size)
{
    // The text is filled in last, so that a "%1" inside a translation is not taken for a
    // placeholder. Escaping keeps "&" and "<" in it from being read as markup.
    return QStringLiteral("<span style=\"color:%1; font-size:%2px;\">%3</span>")
        .arg(colour(rgb))
        .arg(qRound(size))
        .arg(text.toHtmlEscaped());
}

QString link(const QString& href, const QString& text, double size)
{
    // The two-argument call fills %1 and %2 in one pass; the text again comes last. `href` is a
    // key, not an address, and comes back through linkActivated.
    return QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none; font-size:%3px;\">%4</a>")
        .arg(href, colour(kThemeColor))
        .arg(qRound(size))
        .arg(text.toHtmlEscaped());
}

} // namespace

// Any key other than "privacy" opens the user agreement. A failure to open the address is only
// logged; the user sees no message.
void openLegalLink(const QString& which)
{
    const QString lang = appLangProvider().read()->currentLangCode();
    const QString address = which == QLatin1String("privacy") ? WebUrl::privacyPolicy(lang) : WebUrl::userAgreement(lang);
    if (const std::optional<QString> error = UrlTool::openURL(address))
        llog().e(*error);
}

// value() gives an empty string for a missing entry, so a list shorter than three leaves the later
// runs empty.
QString legalLinksText(const QStringList& grey, double greyFontSize, double linkFontSize)
{
    // grey[0] agreement grey[1] privacy grey[2]
    return run(grey.value(0), kGrayTextColor, greyFontSize) +
        link(QStringLiteral("agreement"), kitText(QStringLiteral("user_agreement")), linkFontSize) +
        run(grey.value(1), kGrayTextColor, greyFontSize) +
        link(QStringLiteral("privacy"), kitText(QStringLiteral("user_privetText")), linkFontSize) +
        run(grey.value(2), kGrayTextColor, greyFontSize);
}

UserAgreementWidget::UserAgreementWidget(double fontSize, QWidget* parent)
    : QWidget(parent)
    , m_fontSize(fontSize)
{
    setFixedWidth(qRound(uiRatio(400)));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(uiRatio(10)));
    // The clicked value is ignored: change() flips the shared state, and the watch below brings
    // the result back to the box.
    m_box = pzCheckBox(agreementStateVMProvider().read()->state(), [](bool) { agreementStateVMProvider().read()->change(); },
                       this);
    layout->addWidget(m_box, 0, Qt::AlignVCenter);
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::RichText);
    // Wrapped rather than cut, so that both links stay reachable in every language.
    m_text->setFixedWidth(qRound(uiRatio(400 - 60)));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_text->setCursor(Qt::PointingHandCursor);
    m_text->setStyleSheet(QStringLiteral("background: transparent;"));
    connect(m_text, &QLabel::linkActivated, this, &openLegalLink);
    layout->addWidget(m_text, 1);
    // Held as a member so that the subscription lasts as long as the widget its callback captures.
    m_consent = agreementStateVMProvider().read()->watch([this](const bool&) { rebuild(); });
    onLanguageChanged(this, [this] { rebuild(); });
    rebuild();
}

// Brings the box, the text and the row's height in line with the current consent and language. The
// text is set before the height is asked for, because heightForWidth measures what the label
// holds.
void UserAgreementWidget::rebuild()
{
    m_box->setValue(agreementStateVMProvider().read()->state());
    const QString space = QStringLiteral(" ");
    m_text->setText(legalLinksText({kitText(QStringLiteral("user_iAgreeText")) + space,
                                    space + kitText(QStringLiteral("user_and")) + space, QString()},
                                   uiRatio(m_fontSize), uiRatio(14)));
    const QString measured = kitText(QStringLiteral("user_agreement")) + kitText(QStringLiteral("user_iAgreeText")) +
        space + space + kitText(QStringLiteral("user_and")) + space + kitText(QStringLiteral("user_privetText"));
    const QFontMetricsF metrics(appTextStyle({.fontSize = uiRatio(16)}).font());
    const double h = metrics.boundingRect(QRectF(0, 0, uiRatio(400 - 50), 1e6), Qt::TextWordWrap, measured).height();
    // As high as the text area's lines need: a longer language wraps to a third line, never cut.
    const int need = m_text->heightForWidth(m_text->width());
    // At a ratio of 1, a one-line text gets the floor of 40. With h = 42 and need = 54 the row
    // becomes 54, since `need` is not subject to the three-line cap.
    setFixedHeight(std::max(qRound(std::max({uiRatio(25), std::min(h, metrics.lineSpacing() * 3), uiRatio(40)})), need));
}
