#pragma once
// The exchange of an authorization code for a token at the provider's token endpoint: a plain
// form POST of its own, without the service client's headers or reply rules.
#include "pages/auth/model/oauth_info_model.h"
#include "pages/auth/provider/third_login_result.h"

#include <functional>

namespace OAuthTokenRequest {

inline constexpr qint64 kTimeoutMs = 15'000;
inline constexpr qint64 kMaxReplyBytes = 1024 * 1024;

// The form fields in their order: code, client_id, client_secret, redirect_uri, and grant_type
// only when the model has one.
QByteArray formBody(const OAuthInfoModel& model, const QString& code);
// The token of a reply body, whatever the HTTP status.
ThirdTokenResult tokenOf(const OAuthInfoModel& model, const QByteArray& body);
void post(const OAuthInfoModel& model, const QString& code, std::function<void(ThirdTokenResult)> done);

} // namespace OAuthTokenRequest
