#pragma once
// The password change of the account settings: the current and the new password, each with
// its eye icon, and Save once both hold at least 6 characters.
#include "pages/auth/model/user_model.h"

#include <QWidget>

class AppButton;
class OneLineTextField;
class TextController;
class QBoxLayout;

class UserPasswordChangeDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinLength = 6;

    explicit UserPasswordChangeDialog(const UserModel& user, QWidget* parent = nullptr);

    TextController* currentPassword() const { return m_current; }
    TextController* newPassword() const { return m_new; }
    OneLineTextField* currentField() const { return m_currentField; }
    OneLineTextField* newField() const { return m_newField; }
    bool saveEnabled() const { return m_saveEnabled; }
    void save();

private:
    OneLineTextField* passwordField(TextController* text, const QString& hintKey);
    void refreshSave();

    TextController* m_current;
    TextController* m_new;
    OneLineTextField* m_currentField = nullptr;
    OneLineTextField* m_newField = nullptr;
    AppButton* m_save = nullptr;
    QBoxLayout* m_saveRow = nullptr;
    bool m_saveEnabled = false;
};

void showUserPasswordChangeDialog(const UserModel& user);
