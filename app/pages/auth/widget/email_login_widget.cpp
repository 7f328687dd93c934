/*
 * Collects an address and a password and signs in with them. Edits in either field run
 * validateInput(), which sets the two validity flags, the login button and the notice; doLogin()
 * relies on the first flag and is reached from the button and from submitting a field. The consent
 * state is checked next, and only then does the request go out. Changing pages and closing the
 * dialog are left to the callbacks given to the constructor.
 */
#include "pages/auth/widget/email_login_widget.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/agreement_state_vm.h"
#include "pages/auth/provider/email_account.h"
#include "pages/auth/provider/email_reg_exp.h"
#include "pages/auth/widget/auth_button.h"
#include "pages/auth/widget/auth_inputs.h"
#include "pages/auth/widget/need_agreement_dialog.h"
#include "pages/auth/widget/user_agreement_widget.h"
#include "widget/app_button.h"
#include "widget/app_text_style.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/views/label_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

bool acceptablePassword(const QString& password)
{
    // Both ends are included: 5 units fail, 6 and 20 pass, 21 fail. Three emoji that each take a
    // surrogate pair count as 6 and pass.
    return password.size() >= 6 && password.size() <= 20;
}

EmailLoginWidget::EmailLoginWidget(std::function<void()> onSignedIn, std::function<void()> onRegister,
                                   std::function<void()> onForget, QWidget* parent)
    : QWidget(parent)
    , m_onSignedIn(std::move(onSignedIn))
    , m_email(new TextController({}, this))
    , m_password(new TextController({}, this))
{
    const double width = uiRatio(420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, qRound(uiRatio(15)), 0, 0);
    layout->setSpacing(0);
    layout->addWidget(labelWidget(QStringLiteral("emailLogin"), {.bottomPadding = uiRatio(50), .fontSize = uiRatio(26)}, this));
    const auto submitted = [this](const QString&) { doLogin(); };
    layout->addWidget(AuthInputs::field(m_email, width, QStringLiteral("assets/icons/email@2x.png"),
                                        QStringLiteral("user_hintPleaseEmail"), true, submitted));
    layout->addSpacing(qRound(uiRatio(30)));
    m_passwordField = new PasswordField(m_password, width, QStringLiteral("user_hintPleasePassword"), submitted, this);
    layout->addWidget(m_passwordField);
    layout->addSpacing(qRound(uiRatio(20)));

    m_notice = new QLabel(this);
    // The fixed height keeps the room reserved while the notice is empty, so the rows below do not
    // jump when it appears.
    m_notice->setFixedHeight(qRound(uiRatio(20)));
    m_notice->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    m_notice->setFont(appTextStyle({.fontSize = uiRatio(14)}).font());
    layout->addWidget(m_notice);

    auto* forget = new QLabel(this);
    forget->setTextFormat(Qt::RichText);
    // The mask drops the alpha byte and the padding keeps six digits: 0xFF0012AB would give
    // 0012ab. The link target is only a placeholder, as linkActivated runs the callback and QLabel
    // opens no links by default.
    forget->setText(QStringLiteral("<a href=\"forget\" style=\"color:#%1;\">%2</a>")
                        .arg(kThemeColor & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                        .arg(kitText(QStringLiteral("user_forgetPassword")).toHtmlEscaped()));
    forget->setCursor(Qt::PointingHandCursor);
    connect(forget, &QLabel::linkActivated, this, [onForget = std::move(onForget)] { onForget(); });
    m_forget = forget;
    layout->addWidget(forget, 0, Qt::AlignRight);
    layout->addSpacing(qRound(uiRatio(40)));
    layout->addStretch();

    auto* row = new QHBoxLayout;
    // Comes to 200 units, so the two buttons take 400 of the 420-unit field width and the stretch
    // between them gets the rest.
    const double buttonW = uiRatio(450.0 / 2 - 25);
    m_register = appButton({.title = QStringLiteral("user_register"), .onTap = std::move(onRegister), .width = buttonW,
                            .height = uiRatio(50), .bgColor = QColor(Qt::white), .borderColor = QColor::fromRgba(kThemeColor),
                            .titleColor = QColor::fromRgba(kThemeColor), .fontSize = uiRatio(17)},
                           this);
    m_login = new AuthButton(QStringLiteral("user_login"), buttonW, uiRatio(50), [this] { doLogin(); }, this);
    row->addWidget(m_register);
    row->addStretch();
    row->addWidget(m_login);
    layout->addLayout(row);
    layout->addSpacing(qRound(uiRatio(30)));
    layout->addWidget(new UserAgreementWidget(15, this));

    // Connected last, because validateInput() writes to m_login and m_notice, which must exist by
    // then. The direct call sets the button for the still empty fields.
    connect(m_email, &TextController::changed, this, &EmailLoginWidget::validateInput);
    connect(m_password, &TextController::changed, this, &EmailLoginWidget::validateInput);
    validateInput();
}

void EmailLoginWidget::validateInput()
{
    const QString password = m_password->text();
    // The flags differ for an empty password: login is blocked but no notice is shown, so an
    // untouched form does not complain. With "abc" both are false and the notice appears.
    m_inputValid = isAcceptableEmail(m_email->text()) && acceptablePassword(password);
    m_passwordOk = password.isEmpty() || acceptablePassword(password);
    m_login->setEnabled(m_inputValid);
    m_notice->setText(m_passwordOk ? QString() : kitText(QStringLiteral("user_passwordNotice")));
}

void EmailLoginWidget::doLogin()
{
    // Submitting from a field does not pass through the login button, so its disabled state alone
    // would not stop an incomplete form.
    if (!m_inputValid)
        return;
    const QString success = kitText(QStringLiteral("tips_loginSuccess"));
    // Without consent this attempt ends here, before any request is sent.
    if (!agreementStateVMProvider().read()->state())
        return showNeedAgreement();
    QPointer<EmailLoginWidget> self(this);
    EmailAccount::userLogin(*userInfoViewModelProvider().read(), m_email->text(), m_password->text(),
        [self, success](const std::optional<UserModel>& user) {
            llog().d(QStringLiteral("用户 : ") + (user ? user->toString() : QStringLiteral("null")));
            // No user means the sign-in failed, and the page stays as it is. A null self means the
            // page was closed while the request ran, so its callback must not be used.
            if (!user || !self)
                return;
            // This callback may close the dialog and with it the page, so nothing of the page is
            // used afterwards; the toast text was captured by value.
            self->m_onSignedIn();
            showToastLocalize(success);
        });
}
