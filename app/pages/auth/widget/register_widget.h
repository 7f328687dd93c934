#pragma once
// The registration page: name, address and password, the consent row, the newsletter choice
// (ticked at first) and the register button. A registration signs the new user in.
#include <QWidget>

#include <functional>

class AuthButton;
class PZCheckBox;
class QLabel;
class TextController;

class RegisterWidget : public QWidget {
    Q_OBJECT
public:
    // `onRegistered(signedIn)`: the account exists; whether its automatic sign-in worked.
    explicit RegisterWidget(std::function<void(bool signedIn)> onRegistered, QWidget* parent = nullptr);

    void validateInput();
    void doRegister();

    TextController* nameText() const { return m_name; }
    TextController* emailText() const { return m_email; }
    TextController* passwordText() const { return m_password; }
    AuthButton* registerButton() const { return m_button; }
    PZCheckBox* subscribeBox() const { return m_subscribeBox; }
    bool subscribe() const { return m_subscribe; }
    bool inputValid() const { return m_inputValid; }
    bool passwordOk() const { return m_passwordOk; }

private:
    std::function<void(bool)> m_onRegistered;
    TextController* m_name;
    TextController* m_email;
    TextController* m_password;
    QLabel* m_notice;
    PZCheckBox* m_subscribeBox;
    AuthButton* m_button;
    bool m_subscribe = true;
    bool m_inputValid = false;
    bool m_passwordOk = true;
};
