#pragma once
// Tests of a user's sign-in bindings.
#include "pages/auth/model/user_model.h"

namespace UserModelEx {

bool hasBindApple(const UserModel& user);
bool hasBindGoogle(const UserModel& user);
bool hasBindFaceBook(const UserModel& user);
bool hasBindAmazon(const UserModel& user);
// Without an e-mail address, whether exactly one provider is bound (that binding may not go).
bool isOnlyOneBind(const UserModel& user);

} // namespace UserModelEx
