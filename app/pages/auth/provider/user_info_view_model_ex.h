#pragma once
// The account operations on the signed-in user that change its bindings and its address:
// each reads the user after its request, changes only its own fields and hands the copy on.
#include "pages/auth/model/third_party_type.h"
#include "pages/auth/provider/user_info_view_model.h"

#include <functional>

namespace UserInfoViewModelEX {

// Sets the provider's id field (the empty text after a removal); email has none.
void updateBindId(UserInfoViewModel& vm, ThirdPartyType type, const QString& id);
// Removes the binding at the service and, when it confirms, in the user; loading overlay meanwhile.
void unbind(UserInfoViewModel& vm, ThirdPartyType type, std::function<void(bool)> done = {});
// Verifies the account's address with a received code; on success `emailVerification` becomes 1.
void emailVerification(UserInfoViewModel& vm, const QString& code, std::function<void(bool)> done);
// Binds a new address with the password for e-mail sign-in; on success it is the user's, verified.
void bindNewEmail(UserInfoViewModel& vm, const QString& code, const QString& email, const QString& password,
                  std::function<void(bool)> done);

} // namespace UserInfoViewModelEX
