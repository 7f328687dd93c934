/*
 * Asks for consent to the legal texts in a custom dialog built from one rich-text label. The
 * label's two links go to openLegalLink, and the dialog's height is worked out beforehand from the
 * text in the current language. The call does not wait for the answer: OK flips the shared consent
 * state and then runs the caller's continuation.
 */
#include "pages/auth/widget/need_agreement_dialog.h"

#include "l10n/app_lang.h"
#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/agreement_state_vm.h"
#include "pages/auth/widget/user_agreement_widget.h"
#include "widget/app_text_style.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/kit_text.h"

#include <QFontMetricsF>
#include <algorithm>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Chinese and Japanese run words together; the other interface languages part them by spaces.
QString wordGap()
{
    const LangType lang = appLangProvider().read()->state();
    return lang == LangType::zh || lang == LangType::zht || lang == LangType::ja ? QString() : QStringLiteral(" ");
}

} // namespace

void showNeedAgreement(std::function<void()> onOK)
{
    const QString measured = kitText(QStringLiteral("user_agreement")) + kitText(QStringLiteral("readBeforeLogin")) +
        QStringLiteral(" ") + kitText(QStringLiteral("user_and")) + QStringLiteral(" ") +
        kitText(QStringLiteral("user_privetText"));
    const QFontMetricsF metrics(appTextStyle({.fontSize = uiRatio(16)}).font());
    const double h = std::min(metrics.lineSpacing() * 3,
        metrics.boundingRect(QRectF(0, 0, uiRatio(450), 1e6), Qt::TextWordWrap, measured).height());

    // The whole width of the dialog's message box (500 less its paddings), not the text's own
    // narrow preferred width.
    const int contentWidth = qRound(uiRatio(500 - 2 * 30 - 2 * 5));
    // Taken off on both sides: at a ratio of 1 the label keeps 430 - 60 = 370, the width its
    // height is asked for below.
    const int margin = qRound(uiRatio(30));
    auto* content = new QWidget;
    content->setFixedWidth(contentWidth);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(margin, 0, margin, 0);
    auto* text = new QLabel(content);
    text->setObjectName(QStringLiteral("needAgreementText"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("background: transparent;"));
    const QString gap = wordGap();
    // The gaps go into the grey runs, so the clickable words carry no spaces of their own.
    text->setText(legalLinksText({kitText(QStringLiteral("readBeforeLogin")) + gap, gap + kitText(QStringLiteral("user_and")) + gap,
                                  gap + kitText(QStringLiteral("allTerms"))},
                                 uiRatio(17), uiRatio(17)));
    QObject::connect(text, &QLabel::linkActivated, text, &openLegalLink);
    layout->addWidget(text);
    // Grown where the text needs more lines than the measure allows for, so that none is cut.
    const int need = text->heightForWidth(contentWidth - 2 * margin);

    CustomDialogArgs args;
    args.tag = QStringLiteral("showNeedAgreement");
    args.title = QStringLiteral("userAgreementAndPrivacyPolicy");
    args.oktitle = QStringLiteral("agreeAndContinue");
    args.contentWidget = content;
    // At a ratio of 1, h = 40 and need = 60 give 220 + 60 = 280; a one-line text still gets 220 +
    // 40 = 260.
    args.height = uiRatio(220) + std::max({uiRatio(40), h, double(need)});
    args.onOK = [onOK = std::move(onOK)] {
        // change() takes no value and flips the consent, so open this dialog only while the
        // consent is off. It runs first so that `onOK` already finds the consent given.
        agreementStateVMProvider().read()->change();
        if (onOK)
            onOK();
    };
    customDialog(std::move(args));
}
