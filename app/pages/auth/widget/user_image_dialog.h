#pragma once
// The avatar dialog of the account settings: the chosen picture, a button to pick another,
// and Save, which prepares nothing itself but uploads the prepared file.
#include "pages/auth/model/user_model.h"
#include "tool/image/image_tool.h"

#include <QWidget>

class CircularImageWidget;

class UserImageDialog : public QWidget {
    Q_OBJECT
public:
    explicit UserImageDialog(const UserModel& user, QWidget* parent = nullptr);

    const QString& chosenPath() const { return m_path; }
    // Picks and prepares a picture; "" when nothing was picked or it could not be prepared.
    QString selectImage();
    void pick();
    void save();

private:
    void showPicture();

    QString m_path;
    CircularImageWidget* m_picture = nullptr;
};

// The picker the dialog asks for a file; the platform's dialog unless replaced (tests).
void installAvatarFilePicker(ImageTool::FilePicker picker);

void showUserImageDialog(const UserModel& user);
