#pragma once
// The user box of the home page: the avatar and name of the signed-in user (or the sign-in
// prompt), the designer tag, and the settings and help buttons. Follows the signed-in user.
#include "pages/auth/model/user_model.h"
#include "pages/home/widget/home_user_actions.h"
#include "shared/state/subscription.h"

#include <QWidget>

class QAbstractButton;
class QVBoxLayout;
class CircularImageWidget;
class TopMenuToolBtn;

class HomeUserWidget : public QWidget {
    Q_OBJECT
public:
    explicit HomeUserWidget(HomeUserActions actions, QWidget* parent = nullptr);

    CircularImageWidget* avatar() const { return m_avatar; }
    QAbstractButton* nameButton() const { return m_name; }
    QWidget* designerBadge() const { return m_badge; }
    TopMenuToolBtn* settingsButton() const { return m_settings; }
    TopMenuToolBtn* helpButton() const { return m_help; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showUser(const UserModel& user);
    void showName();
    void openAccount();
    void openHelpCenter();

    HomeUserActions m_actions;
    UserModel m_user;
    QVBoxLayout* m_column = nullptr;
    CircularImageWidget* m_avatar = nullptr;
    QAbstractButton* m_name = nullptr;
    QWidget* m_badge = nullptr;
    TopMenuToolBtn* m_settings = nullptr;
    TopMenuToolBtn* m_help = nullptr;
    state::Subscription m_userWatch;
};
