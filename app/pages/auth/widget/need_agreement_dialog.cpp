#include "pages/auth/widget/need_agreement_dialog.h"

#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/agreement_state_vm.h"
#include "pages/auth/widget/user_agreement_widget.h"
#include "widget/app_text_style.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/kit_text.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QVBoxLayout>

void showNeedAgreement(std::function<void()> onOK)
{
    const QString measured = kitText(QStringLiteral("user_agreement")) + kitText(QStringLiteral("readBeforeLogin")) +
        QStringLiteral(" ") + kitText(QStringLiteral("user_and")) + QStringLiteral(" ") +
        kitText(QStringLiteral("user_privetText"));
    const QFontMetricsF metrics(appTextStyle({.fontSize = uiRatio(16)}).font());
    const double h = std::min(metrics.lineSpacing() * 3,
        metrics.boundingRect(QRectF(0, 0, uiRatio(450), 1e6), Qt::TextWordWrap, measured).height());

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(qRound(uiRatio(30)), 0, qRound(uiRatio(30)), 0);
    auto* text = new QLabel(content);
    text->setObjectName(QStringLiteral("needAgreementText"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("background: transparent;"));
    text->setText(legalLinksText({kitText(QStringLiteral("readBeforeLogin")), kitText(QStringLiteral("user_and")),
                                  kitText(QStringLiteral("allTerms"))},
                                 uiRatio(17), uiRatio(17)));
    QObject::connect(text, &QLabel::linkActivated, text, &openLegalLink);
    layout->addWidget(text);

    CustomDialogArgs args;
    args.tag = QStringLiteral("showNeedAgreement");
    args.title = QStringLiteral("userAgreementAndPrivacyPolicy");
    args.oktitle = QStringLiteral("agreeAndContinue");
    args.contentWidget = content;
    args.height = uiRatio(220) + std::max(uiRatio(40), h);
    args.onOK = [onOK = std::move(onOK)] {
        agreementStateVMProvider().read()->change();
        if (onOK)
            onOK();
    };
    customDialog(std::move(args));
}
