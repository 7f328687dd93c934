#pragma once
// The account settings of the signed-in user: avatar, nickname, country, ID, e-mail, other
// sign-in methods, newsletter, password, deletion and sign-out. The page holds no account logic;
// it redraws from the user holder and hands every change to the account operations.
#include "pages/auth/model/user_model.h"
#include "shared/state/subscription.h"

#include <QWidget>

class SwitchButton;
class TextController;

class UserSettingPage : public QWidget {
    Q_OBJECT
public:
    explicit UserSettingPage(QWidget* parent = nullptr);

    bool nicknameEditing() const { return m_editNickname; }
    TextController* nicknameInput() const { return m_nickname; }
    SwitchButton* subscribeSwitch() const { return m_subscribe; }

    // What the rows and buttons do.
    void tapNicknameRow();
    void saveNickname();
    void tapEmail();
    void copyId();
    void toggleSubscribe();
    void logout();

private:
    void rebuild();
    void watchCountry(qint64 countryId);
    QWidget* buildRows(QWidget* parent);

    UserModel m_user;
    bool m_editNickname = false;
    bool m_subscribing = false;
    TextController* m_nickname = nullptr;
    SwitchButton* m_subscribe = nullptr;
    QWidget* m_body = nullptr;
    QString m_countryName;
    qint64 m_countryId = -1;
    state::Subscription m_userSub;
    state::Subscription m_countrySub;
};

namespace UserSettingDialog {
inline const QString kTag = QStringLiteral("userSettingDialog");
}

// Opens the account settings over the window and returns at once.
void userSettingDialog();
