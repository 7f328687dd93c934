#pragma once
// The operations behind the e-mail sign-in: sign in, register (which signs the new user in)
// and sign out. They own the service calls and the change of the signed-in user; the pages
// that call them own every text, toast and overlay.
#include "pages/auth/provider/user_info_view_model.h"

#include <functional>
#include <optional>

namespace EmailAccount {

// The user as received (now the signed-in user), or none when the service refused.
void userLogin(UserInfoViewModel& vm, const QString& email, const QString& password,
               std::function<void(std::optional<UserModel>)> done);
// Whether the account was created; stays true when the sign-in that follows fails.
void userRegister(UserInfoViewModel& vm, const QString& email, int isSubscribe, const QString& nickname,
                  const QString& password, std::function<void(bool)> done);
// Ends the sign-in at the service with the token, then signs out locally whatever it answers.
void userLogout(UserInfoViewModel& vm, std::function<void()> done = {});

} // namespace EmailAccount
