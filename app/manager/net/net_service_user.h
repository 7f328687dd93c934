#pragma once
// The account operations of the user area: sign-in, registration, codes, passwords, the
// account's settings, sign-out and deletion.
#include "manager/net/net_operation.h"
#include "pages/auth/model/country_model.h"
#include "pages/auth/model/user_model.h"

#include <optional>

namespace NetServiceUser {

void getUserInfo(NetService& net, NetDone<std::optional<UserModel>> done);
void login(NetService& net, const QString& email, const QString& password, NetDone<std::optional<UserModel>> done);
void registerUser(NetService& net, const QString& email, int isSubscribe, const QString& nickname,
                  const QString& password, NetDone<bool> done);
// Type 3 verifies the account's own address, 2 binds an address, any other resets a password.
void sendVerificationCode(NetService& net, const QString& email, int codeType, NetDone<bool> done);
void forgetPassword(NetService& net, const QString& code, const QString& email, const QString& password,
                    NetDone<bool> done);
void changePassword(NetService& net, const QString& newPassword, const QString& oldPassword, NetDone<bool> done);
// A code that is no plain code sends nothing and gives false.
void emailVerification(NetService& net, const QString& code, NetDone<bool> done);
void bindEmail(NetService& net, const QString& code, const QString& email, const QString& password, NetDone<bool> done);
void changeNickName(NetService& net, const QString& nickname, NetDone<bool> done);
// The new avatar's address; "" on failure. A file that cannot be read is an error.
void uploadAvatar(NetService& net, const QString& path, NetDone<QString> done);
void subscribe(NetService& net, NetDone<bool> done);
// 1, or -1 on failure.
void setCountryId(NetService& net, qint64 countryId, NetDone<qint64> done);
void getCountryName(NetService& net, qint64 countryId, NetDone<QString> done);
void getCountryList(NetService& net, NetDone<QList<CountryModel>> done);
void exitLogin(NetService& net, std::function<void()> done);
void cancelAccount(NetService& net, NetDone<bool> done);

} // namespace NetServiceUser
