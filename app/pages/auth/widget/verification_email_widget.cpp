/*
 * Shows a form that has a code sent to an e-mail address and hands the address, the code and, for
 * some code types, a new password to the caller's callback. Edits go to validateInput, which sets
 * the confirm button and the send state: 0 without an acceptable address, 1 with one, 2 once a
 * countdown is followed. sendVerify makes the request and then follows the countdown kept for that
 * address, whose ticks redraw the send button.
 */
#include "pages/auth/widget/verification_email_widget.h"

#include "common/clock/timer.h"
#include "env/env.h"
#include "manager/net/net_service_user.h"
#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/email_reg_exp.h"
#include "pages/auth/provider/user_info_view_model.h"
#include "pages/auth/widget/auth_button.h"
#include "pages/auth/widget/auth_inputs.h"
#include "tool/timer/email_time_loop_vm.h"
#include "widget/kit_icons.h"
#include "widget/overlay/app_overlay.h"
#include "widget/views/label_widget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr qint64 kAutoSendDelayMs = 600;

QLabel* logo(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(kit::assetPixmap(kIsQuorventa ? QStringLiteral("assets/images/logo_quorventa_blue@2x.png")
                                                   : QStringLiteral("assets/druma/images/logo_druma_blue@2x.png"),
                                      QSizeF(uiRatio(100), 0)));
    return label;
}

} // namespace

VerificationEmailWidget::VerificationEmailWidget(OnConfirm onConfirm, int codeType, double width,
                                                 bool autoSendCodeReqest, std::optional<QString> email, QWidget* parent)
    : QWidget(parent)
    , m_onConfirm(std::move(onConfirm))
    , m_codeType(codeType)
    , m_email(new TextController({}, this))
    , m_password(new TextController({}, this))
    , m_code(new TextController({}, this))
{
    const double w = uiRatio(width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (codeType == 1) {
        layout->addSpacing(qRound(uiRatio(15)));
        layout->addWidget(labelWidget(QStringLiteral("forgotPassword"), {.bottomPadding = uiRatio(30), .fontSize = uiRatio(26)}, this));
    } else {
        layout->addSpacing(qRound(uiRatio(60)));
        layout->addWidget(logo(this), 0, Qt::AlignLeft);
        layout->addSpacing(qRound(uiRatio(40)));
    }
    // Type 3 with a given address fixes it in the field; type 3 without one leaves the field open
    // for typing.
    const bool locked = codeType == 3 && email && !email->isEmpty();
    if (locked)
        m_email->setText(*email);
    // Runs when a field is submitted, and tests validity at that moment, not when the form is
    // built.
    const auto submitted = [this](const QString&) {
        if (m_inputValid)
            confirm();
    };
    layout->addWidget(AuthInputs::field(m_email, w, QStringLiteral("assets/icons/email@2x.png"),
                                        QStringLiteral("user_hintPleaseEmail"), !locked, submitted));
    layout->addSpacing(qRound(uiRatio(20)));

    auto* codeRow = AuthInputs::field(m_code, w, QStringLiteral("assets/icons/verify@2x.png"),
                                      QStringLiteral("user_hintPleaseVerificationCode"), true, submitted);
    m_send = new AuthButton(QStringLiteral("user_freeGet"), uiRatio(110), uiRatio(35), [this] { sendVerify(); }, codeRow);
    // The button lies on top of the row outside any layout, so it is placed by hand and needs the
    // row's size to be set. At a scale of 1, a row 400 wide puts it at 400 - 110 - 10 = 280.
    m_send->move(codeRow->width() - m_send->width() - qRound(uiRatio(10)), (codeRow->height() - m_send->height()) / 2);
    layout->addWidget(codeRow);
    layout->addSpacing(qRound(uiRatio(20)));

    if (codeType == 1 || codeType == 2) {
        layout->addWidget(new PasswordField(m_password, w, QStringLiteral("user_hintPleaseNewPassword"), submitted, this));
        layout->addSpacing(qRound(uiRatio(30)));
    } else {
        layout->addSpacing(qRound(uiRatio(150)));
    }
    m_confirm = new AuthButton(codeType == 1 ? QStringLiteral("user_resetPassword") : QStringLiteral("button_ok"),
                               w / 2 - uiRatio(5), uiRatio(50), [this] { confirm(); }, this);
    layout->addWidget(m_confirm, 0, Qt::AlignLeft);
    layout->addStretch();

    // Connected after both buttons exist, because validateInput uses them.
    for (TextController* input : {m_email, m_password, m_code})
        connect(input, &TextController::changed, this, &VerificationEmailWidget::validateInput);
    m_inputValid = false;
    m_confirm->setEnabled(false);
    showSendButton();
    if (autoSendCodeReqest)
        runAfter(this, kAutoSendDelayMs, [this] { sendVerify(); });
}

void VerificationEmailWidget::validateInput()
{
    const bool address = isAcceptableEmail(m_email->text());
    const qsizetype length = m_password->text().size();
    // Type 3 has no password field and skips the test. Otherwise 6 and 20 characters pass, 5 and
    // 21 do not.
    const bool password = m_codeType == 3 || (length >= 6 && length <= 20);
    m_inputValid = address && !m_code->text().isEmpty() && password;
    m_confirm->setEnabled(m_inputValid);
    // While a countdown is followed, edits to the address leave the send button to it.
    if (m_sendState != 2)
        setSendState(address ? 1 : 0);
}

void VerificationEmailWidget::setSendState(int state)
{
    m_sendState = state;
    showSendButton();
}

void VerificationEmailWidget::showSendButton()
{
    if (m_sendState != 2) {
        m_send->setTitleKey(QStringLiteral("user_freeGet"));
        m_send->setEnabled(m_sendState == 1 && !m_sending);
        return;
    }
    // Showing the countdown never starts one: only a code that went out does.
    const int seconds = emailTimeLoopVMProvider().read(m_countdownEmail)->state();
    // Seconds left on a countdown that is not running do not count, so the button can be used
    // again. A running one at 42 shows 42s.
    const bool counting = seconds > 0 && emailTimeLoopVMProvider().read(m_countdownEmail)->isRunning();
    m_send->setTitleKey(counting ? QString::number(seconds) + QStringLiteral("s") : QStringLiteral("user_freeGet"));
    m_send->setEnabled(!counting && !m_sending);
}

void VerificationEmailWidget::sendVerify()
{
    const QString address = m_email->text();
    // Stops a second request while one is under way; the delayed automatic call also ends here
    // when the field is empty.
    if (address.isEmpty() || m_sending)
        return;
    // The address is stored first because setSendState redraws the button, which looks up the
    // countdown by it.
    const auto follow = [this](const QString& shown) {
        m_countdownEmail = shown;
        m_countdown = emailTimeLoopVMProvider().read(shown)->watch([this](const int&) { showSendButton(); });
        setSendState(2);
    };
    // Countdowns are looked up by address: if this one still runs at 35, the button takes up 35s
    // and no request is made.
    auto countdown = emailTimeLoopVMProvider().read(address);
    // A countdown still showing seconds holds the request back.
    if (countdown->isRunning() && countdown->state() > 0)
        return follow(address);

    m_sending = true;
    showSendButton();
    showLodingLocalize();
    QPointer<VerificationEmailWidget> self(this);
    // follow holds the bare this pointer, so the callback may use it only after self has been
    // tested.
    NetServiceUser::sendVerificationCode(userInfoViewModelProvider().read()->services().net(), address, m_codeType,
        [self, address, follow](ModelResult<bool> reply) {
            dismissDialog();
            if (!self)
                return;
            self->m_sending = false;
            // A failed request and a reply of false end alike: no countdown starts, and the button
            // is redrawn for another try.
            if (!reply.ok() || !*reply) {
                self->showSendButton();
                return;
            }
            showToastLocalize(QStringLiteral("tips_hasSend"));
            // A fresh countdown from 60 for this address.
            emailTimeLoopVMProvider().remove(address);
            // Started before follow draws the button, which would otherwise find no running
            // countdown and still offer to send.
            emailTimeLoopVMProvider().read(address)->start();
            follow(address);
        });
}

void VerificationEmailWidget::confirm()
{
    // The callback may be empty, and confirm then does nothing.
    if (!m_inputValid || !m_onConfirm)
        return;
    // Type 3 passes an empty password, which keeps the callback's signature the same for the other
    // types.
    m_onConfirm(m_email->text(), m_codeType == 3 ? QString() : m_password->text(), m_code->text());
}
