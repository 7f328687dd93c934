#pragma once
// The signed-in user, one record under "UserModel" in userModelBox.
#include "manager/database/box/box.h"
#include "pages/auth/model/user_model.h"

class HiveUserModelEx {
public:
    explicit HiveUserModelEx(hive::Box& box)
        : m_box(box)
    {
    }
    // The stored user, or the empty user (nobody signed in).
    UserModel getUserModel() const;
    bool updataUserModel(const UserModel& user);
    bool deleteUserModel();

    static inline const QString kUserKey = QStringLiteral("UserModel");

private:
    hive::Box& m_box;
};
