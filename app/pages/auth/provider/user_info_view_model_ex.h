#pragma once
// The account operations on the signed-in user (bindings, address, profile, deletion): each
// reads the user after its request, changes only its own fields and hands the copy on.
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

// Profile operations. None shows a message: the service client has reported a failure.
void changeNickName(UserInfoViewModel& vm, const QString& nickname, std::function<void(bool)> done);
// The prepared picture at `path` goes up as the part "file"; gives the new address or "".
void uploadAvatar(UserInfoViewModel& vm, const QString& path, std::function<void(QString)> done);
void changePassword(UserInfoViewModel& vm, const QString& newPassword, const QString& oldPassword,
                    std::function<void(bool)> done);
// Flips the newsletter at the service; the caller writes the new `isSubscribe`.
void subscribe(UserInfoViewModel& vm, std::function<void(bool)> done);
// Stores the id in the user unless the service refused.
void setCountryId(UserInfoViewModel& vm, qint64 countryId, std::function<void()> done = {});
// Deletes the account; only when the service confirmed is the user signed out.
void cancelAccount(UserInfoViewModel& vm, std::function<void(bool)> done);

} // namespace UserInfoViewModelEX
