/*
 * Builds the registration form and sends it off as a new account. Each edit of the three inputs
 * runs validateInput, which refreshes the cached verdicts, the button and the red notice. Both the
 * button and the fields' submit handler lead to doRegister, which passes two gates, valid input
 * and consent, before the request goes out behind a loading overlay. The reply reaches the owner
 * through the callback, and only while this page still exists.
 */
#include "pages/auth/widget/register_widget.h"

#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/agreement_state_vm.h"
#include "pages/auth/provider/email_account.h"
#include "pages/auth/provider/email_reg_exp.h"
#include "pages/auth/widget/auth_button.h"
#include "pages/auth/widget/auth_inputs.h"
#include "pages/auth/widget/email_login_widget.h"
#include "pages/auth/widget/need_agreement_dialog.h"
#include "pages/auth/widget/user_agreement_widget.h"
#include "widget/app_text_style.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/views/label_widget.h"
#include "widget/views/pz_check_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

RegisterWidget::RegisterWidget(std::function<void(bool)> onRegistered, QWidget* parent)
    : QWidget(parent)
    , m_onRegistered(std::move(onRegistered))
    , m_name(new TextController({}, this))
    , m_email(new TextController({}, this))
    , m_password(new TextController({}, this))
{
    const double width = uiRatio(420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, qRound(uiRatio(15)), 0, 0);
    layout->setSpacing(0);
    layout->addWidget(labelWidget(QStringLiteral("emailRegister"), {.bottomPadding = uiRatio(30), .fontSize = uiRatio(26)}, this));
    // The fields submit without going through the button, so its disabled state does not hold them
    // back; doRegister checks m_inputValid itself.
    const auto submitted = [this](const QString&) { doRegister(); };
    layout->addWidget(AuthInputs::field(m_name, width, QStringLiteral("assets/icons/user@2x.png"),
                                        QStringLiteral("user_name"), true, submitted));
    layout->addSpacing(qRound(uiRatio(20)));
    layout->addWidget(AuthInputs::field(m_email, width, QStringLiteral("assets/icons/email@2x.png"),
                                        QStringLiteral("user_hintPleaseEmail"), true, submitted));
    layout->addSpacing(qRound(uiRatio(20)));
    layout->addWidget(new PasswordField(m_password, width, QStringLiteral("user_hintPleasePassword"), submitted, this));
    layout->addSpacing(qRound(uiRatio(20)));
    m_notice = new QLabel(this);
    m_notice->setFixedHeight(qRound(uiRatio(20)));
    m_notice->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    // Its line is fixed: the text scales with it, as on the sign-in page.
    m_notice->setFont(appTextStyle({.fontSize = uiRatio(14)}).font());
    layout->addWidget(m_notice);
    layout->addSpacing(qRound(uiRatio(10)));
    layout->addWidget(new UserAgreementWidget(15, this));
    layout->addSpacing(qRound(uiRatio(10)));

    // The block has no layout: its children are placed by hand, and its fixed height reserves the
    // room, at a ratio of 1 a text area of 65 within 85.
    auto* block = new QWidget(this);
    block->setFixedHeight(qRound(uiRatio(85)));
    m_subscribeBox = pzCheckBox(m_subscribe, [this](bool value) {
        // The box is given its new value here, together with the field that doRegister reads.
        // m_subscribeBox is looked up through `this` at the click, by which time the assignment is
        // done.
        m_subscribe = value;
        m_subscribeBox->setValue(value);
    }, block);
    auto* notice = new QLabel(block);
    notice->setWordWrap(true);
    notice->setGeometry(qRound(uiRatio(30)), 0, qRound(uiRatio(380)), qRound(uiRatio(65)));
    notice->setStyleSheet(QStringLiteral("color: #AEAEAE; background: transparent;"));
    notice->setFont(appTextStyle({.fontSize = uiRatio(12)}).font());
    notice->setText(kitText(QStringLiteral("user_notice")) + QLatin1Char('\n') + kitText(QStringLiteral("user_notice_info")));
    layout->addWidget(block);
    layout->addSpacing(qRound(uiRatio(10)));
    m_button = new AuthButton(QStringLiteral("user_register"), uiRatio(245), uiRatio(50), [this] { doRegister(); }, this);
    layout->addWidget(m_button, 0, Qt::AlignLeft);
    layout->addStretch();

    for (TextController* input : {m_name, m_email, m_password})
        connect(input, &TextController::changed, this, &RegisterWidget::validateInput);
    // Sets the first state of the button and the notice. It has to come after both are created,
    // since validateInput uses them unchecked.
    validateInput();
}

// Recomputes both verdicts from the current texts. They differ on purpose for an empty password:
// m_passwordOk is then true, so a fresh page shows no red notice, while m_inputValid still depends
// on acceptablePassword.
void RegisterWidget::validateInput()
{
    const QString password = m_password->text();
    m_inputValid = isAcceptableEmail(m_email->text()) && !m_name->text().isEmpty() && acceptablePassword(password);
    m_passwordOk = password.isEmpty() || acceptablePassword(password);
    m_button->setEnabled(m_inputValid);
    m_notice->setText(m_passwordOk ? QString() : kitText(QStringLiteral("user_passwordNotice")));
}

void RegisterWidget::doRegister()
{
    if (!m_inputValid)
        return;
    // No continuation is passed: OK only gives the consent, and the user then registers with
    // another press.
    if (!agreementStateVMProvider().read()->state())
        return showNeedAgreement();
    showLodingLocalize();
    // The page may be deleted while the request runs, for example by the way back, so the reply
    // checks this pointer before touching it.
    QPointer<RegisterWidget> self(this);
    auto vm = userInfoViewModelProvider().read();
    EmailAccount::userRegister(*vm, m_email->text(), m_subscribe ? 1 : 0, m_name->text(), m_password->text(),
        [self, vm](bool created) {
            // Comes before the checks, so that the loading overlay also goes when the registration
            // failed or the page is gone.
            dismissDialog();
            if (!created || !self)
                return;
            // The account exists at this point, but its sign-in may have failed; hasLogin() tells
            // the owner which of the two it is.
            self->m_onRegistered(vm->hasLogin());
        });
}
