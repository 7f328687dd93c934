#pragma once
// The e-mail sign-in page: address, password with its length notice, the links to the password
// reset and the registration, the sign-in button and the consent row.
#include <QWidget>

#include <functional>

class AuthButton;
class PasswordField;
class QLabel;
class TextController;

class EmailLoginWidget : public QWidget {
    Q_OBJECT
public:
    // `onSignedIn` closes the dialog; `onRegister` and `onForget` switch pages.
    EmailLoginWidget(std::function<void()> onSignedIn, std::function<void()> onRegister, std::function<void()> onForget,
                     QWidget* parent = nullptr);

    void validateInput();
    void doLogin();

    TextController* emailText() const { return m_email; }
    TextController* passwordText() const { return m_password; }
    AuthButton* loginButton() const { return m_login; }
    QWidget* registerButton() const { return m_register; }
    QWidget* forgetLink() const { return m_forget; }
    PasswordField* passwordField() const { return m_passwordField; }
    bool inputValid() const { return m_inputValid; }
    bool passwordOk() const { return m_passwordOk; }
    QLabel* passwordNotice() const { return m_notice; }

private:
    std::function<void()> m_onSignedIn;
    TextController* m_email;
    TextController* m_password;
    PasswordField* m_passwordField;
    QLabel* m_notice;
    QWidget* m_forget;
    QWidget* m_register;
    AuthButton* m_login;
    bool m_inputValid = false;
    bool m_passwordOk = true;
};

// A password is 6 to 20 UTF-16 units long, nothing trimmed.
bool acceptablePassword(const QString& password);
