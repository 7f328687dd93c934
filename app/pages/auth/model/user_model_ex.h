#pragma once
// Tests of a user's sign-in bindings.
#include "pages/auth/model/third_party_type.h"
#include "pages/auth/model/user_model.h"

namespace UserModelEx {

bool hasBindApple(const UserModel& user);
bool hasBindGoogle(const UserModel& user);
bool hasBindFaceBook(const UserModel& user);
bool hasBindAmazon(const UserModel& user);
// Whether the provider is bound; e-mail is no provider.
bool hasBind(const UserModel& user, ThirdPartyType type);
// Without an e-mail address, whether exactly one provider is bound (that binding may not go).
bool isOnlyOneBind(const UserModel& user);

} // namespace UserModelEx
