/*
 * Reads, replaces and removes a single record under one fixed key, so storing another user
 * overwrites the one before.
 */
#include "manager/database/hive_user_model_ex.h"

#include "manager/database/record_box.h"

UserModel HiveUserModelEx::getUserModel() const { return RecordBox<UserModel>(m_box).get(kUserKey).value_or(UserModel{}); }

bool HiveUserModelEx::updataUserModel(const UserModel& user) { return RecordBox<UserModel>(m_box).put(kUserKey, user); }

bool HiveUserModelEx::deleteUserModel() { return RecordBox<UserModel>(m_box).remove(kUserKey); }
