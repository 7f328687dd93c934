#pragma once
// The content of the sign-in dialog: the brand picture at the left and, at the right, one of
// four pages (the sign-in methods, e-mail sign-in, registration, password reset) with the row
// that leads back. It reports nothing to its opener: a sign-in shows in the user holder.
#include "pages/auth/model/third_party_type.h"
#include "pages/auth/widget/login_page_type.h"

#include <QWidget>

class QLabel;

class UserLoginPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kDialogTag = QStringLiteral("user_login");
    static inline const QString kWaitingTag = QStringLiteral("mainlogin");

    explicit UserLoginPage(QWidget* parent = nullptr);

    LoginPageType page() const { return m_page; }
    void setPage(LoginPageType page);
    QWidget* pageWidget() const { return m_pageWidget; }
    QWidget* backRow() const { return m_back; }
    void goBack();

private:
    void select(int index, ThirdPartyType type);
    void browserSignIn(ThirdPartyType type);
    void registered(bool signedIn);
    void resetPassword(const QString& email, const QString& password, const QString& code);

    LoginPageType m_page = LoginPageType::mainLogin;
    QWidget* m_right = nullptr;
    QWidget* m_back = nullptr;
    QLabel* m_backText = nullptr;
    QWidget* m_pageWidget = nullptr;
};
