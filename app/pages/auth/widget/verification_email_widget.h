#pragma once
// The block with which a user has a code sent to an address and types it in, with the address
// and, where the request needs one, a new password. Kind 1 resets a password, 2 binds an address,
// 3 verifies the account's own address. One code per address per minute, across the whole run.
#include "shared/state/subscription.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AuthButton;
class PasswordField;
class TextController;

class VerificationEmailWidget : public QWidget {
    Q_OBJECT
public:
    using OnConfirm = std::function<void(const QString& email, const QString& password, const QString& code)>;

    // Kind 3 shows `email` locked; kinds 1 and 2 start with an empty, editable address.
    VerificationEmailWidget(OnConfirm onConfirm, int codeType, double width, bool autoSendCodeReqest = false,
                            std::optional<QString> email = std::nullopt, QWidget* parent = nullptr);

    void validateInput();
    void sendVerify();

    TextController* emailText() const { return m_email; }
    TextController* passwordText() const { return m_password; }
    TextController* codeText() const { return m_code; }
    AuthButton* sendButton() const { return m_send; }
    AuthButton* confirmButton() const { return m_confirm; }
    int sendState() const { return m_sendState; }
    bool inputValid() const { return m_inputValid; }

private:
    void confirm();
    void setSendState(int state);
    void showSendButton();

    OnConfirm m_onConfirm;
    int m_codeType;
    TextController* m_email;
    TextController* m_password;
    TextController* m_code;
    AuthButton* m_send = nullptr;
    AuthButton* m_confirm = nullptr;
    bool m_inputValid = false;
    int m_sendState = 0;
    bool m_sending = false;
    QString m_countdownEmail;
    state::Subscription m_countdown;
};
