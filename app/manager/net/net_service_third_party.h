#pragma once
// Sign-in and account binding through Apple, Google, Facebook and Amazon.
#include "manager/net/net_operation.h"
#include "pages/auth/model/third_party_type.h"
#include "pages/auth/model/user_model.h"

#include <optional>

namespace NetServiceThirdParty {

// The signed-in user; none on failure and, without a request, for the email member.
void loginThirdParty(NetService& net, const QString& token, ThirdPartyType type, NetDone<std::optional<UserModel>> done);
// The reply's data text; none on failure and for the email member. A refusal with 2021
// (already bound) reaches the caller through the result-code stream.
void bindThirdParty(NetService& net, const QString& token, ThirdPartyType type, NetDone<std::optional<QString>> done);
void deleteThirdBinding(NetService& net, ThirdPartyType type, NetDone<bool> done);

} // namespace NetServiceThirdParty
