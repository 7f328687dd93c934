/*
 * Puts the sign-in picture beside a code entry form and sends what the form returns to one of two
 * account calls. The code type picked in emailCheckDialog() steers the whole path: the title, the
 * address given to the form, the request in onConfirm() and whether a success message follows.
 * Both requests share one completion callback.
 */
#include "pages/auth/widget/email_check_dialog.h"

#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/user_info_view_model_ex.h"
#include "pages/auth/widget/login_side_image.h"
#include "pages/auth/widget/verification_email_widget.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QHBoxLayout>
#include <QPointer>

EmailCheckDialog::EmailCheckDialog(int codeType, std::optional<QString> email, bool autoSendCodeReqest,
                                   double contentHeight, QWidget* parent)
    : QWidget(parent)
    , m_codeType(codeType)
{
    setObjectName(QStringLiteral("emailCheckDialog"));
    // Needed for the style sheet background, since this QWidget subclass has no paintEvent() of
    // its own.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#emailCheckDialog { background: #F8F8F8; }"));
    setFixedSize(qRound(uiRatio(1100)), qRound(contentHeight));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(loginSideImage(uiRatio(600), contentHeight));
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    const int margin = qRound(uiRatio(40));
    rightLayout->setContentsMargins(margin, 0, margin, margin);
    // The form is 420 units wide: 1100 for the dialog, less 600 for the picture, leaves 500, and
    // the two margins of 40 take 80. A change to any of these has to be carried into this
    // argument.
    m_field = new VerificationEmailWidget(
        [this](const QString& e, const QString& p, const QString& c) { onConfirm(e, p, c); }, codeType, 500 - 80,
        autoSendCodeReqest, std::move(email), right);
    rightLayout->addWidget(m_field);
    layout->addWidget(right, 1);
}

void EmailCheckDialog::onConfirm(const QString& email, const QString& password, const QString& code)
{
    showLodingLocalize();
    const int kind = m_codeType;
    // Captures the kind by value and not the dialog, so it can run after the dialog has been
    // destroyed.
    const auto finished = [kind](bool ok) {
        dismissDialog();
        // On failure only the loading overlay is closed; the form stays open for another try.
        if (!ok)
            return;
        dismissDialog(kTag);
        // Verifying ends silently; only a new binding is followed by the message about signing in
        // with the address.
        if (kind != 2)
            return;
        CustomDialogArgs args;
        args.title = QStringLiteral("bindSuccess");
        args.content = QStringLiteral("useBoundEmailToLogin");
        args.oktitle = QString();
        args.cancelTitle = QStringLiteral("iUnderstand");
        customDialog(std::move(args));
    };
    auto vm = userInfoViewModelProvider().read();
    // Binding sends code, address and password. Verification sends the code alone, and the other
    // two arguments are ignored.
    if (kind == 2)
        UserInfoViewModelEX::bindNewEmail(*vm, code, email, password, finished);
    else
        UserInfoViewModelEX::emailVerification(*vm, code, finished);
}

void emailCheckDialog(const QString& email, bool autoSendCodeReqest)
{
    OverlayService* service = overlayService();
    if (!service)
        return;
    const int codeType = email.isEmpty() ? 2 : 3;
    const double height = uiRatio(700);
    auto* view = new EmailCheckDialog(codeType, codeType == 3 ? std::optional<QString>(email) : std::nullopt,
                                      autoSendCodeReqest, height - kDialogTitleWidgetHeight());
    PublicDialogArgs frame;
    frame.width = uiRatio(1100);
    frame.height = height;
    frame.onTapClose = [] { dismissDialog(EmailCheckDialog::kTag); };
    // A click on the mask or the back action does not close the dialog, so a half-filled form is
    // not lost by accident; the cross still closes it by tag.
    service->showDialog(publicDialogWidget(view, codeType == 3 ? QStringLiteral("verifyEmail") : QStringLiteral("bindEmail"), frame),
                        {.tag = EmailCheckDialog::kTag, .clickMaskDismiss = false, .backDismiss = false});
}
