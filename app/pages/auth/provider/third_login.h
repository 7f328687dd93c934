#pragma once
// Sign-in and binding through Apple, Facebook and Amazon in the browser: the authorization page
// opens with a login state of the program's making, the service keeps the provider's code under
// that state, the program polls for it, exchanges it at the provider's token endpoint and hands
// the token to the service.
#include "pages/auth/model/oauth_info_model.h"
#include "pages/auth/model/third_party_type.h"
#include "pages/auth/provider/third_login_result.h"
#include "pages/auth/provider/user_info_view_model.h"
#include "tool/timer/loop_task.h"

#include <functional>
#include <memory>

class NetService;

namespace ThirdLogin {

inline constexpr qint64 kPollIntervalMs = 2'000;
inline constexpr qint64 kPollSendTimeoutMs = 1'000;
// How long an attempt waits for the browser: 30 days, unless the user cancels first.
inline constexpr qint64 kPollTotalMs = 30LL * 24 * 60 * 60 * 1000;

// A new polling task of one attempt: a poll every kPollIntervalMs for pollingTotalMs().
std::shared_ptr<LoopTask> makePollingTask();
// How long a polling task lasts: kPollTotalMs unless replaced (tests, which let an attempt run
// out of time without 30 days of polls on their clock); 0 restores kPollTotalMs.
qint64 pollingTotalMs();
void installPollingTotal(qint64 ms);

// The provider settings in use: the build's, unless replaced (tests).
const OAuthSettings& oauthSettings();
void installOAuthSettings(const OAuthSettings& settings);

// The service's address for callbacks and polling, without a trailing slash.
QString serviceHost(NetService& net);
// The provider record of a method (apple, facebook, amazon).
OAuthInfoModel oauthModel(ThirdPartyType type, NetService& net);
// A new UUID v4, "|", the language header and "|".
QString newLoginState(const QString& languageHeader);
// The provider's authorization page for the login state, its values percent-encoded.
QString authorizationAddress(ThirdPartyType type, const OAuthInfoModel& model, const QString& state);
// The polling address of a login state.
QString getLoginState(NetService& net, const QString& state);

// Polls until a code (or an error, or the task's end), then exchanges the code for the token.
void getToken(NetService& net, const OAuthInfoModel& model, const QString& state, std::shared_ptr<LoopTask> loop,
              std::function<void(ThirdTokenResult)> done);
// The browser step of each method: opens the provider's page, then getToken.
void tokenWithApple(NetService& net, std::shared_ptr<LoopTask> loop, std::function<void(ThirdTokenResult)> done);
void tokenWithFacebook(NetService& net, std::shared_ptr<LoopTask> loop, std::function<void(ThirdTokenResult)> done);
void tokenWithAmazon(NetService& net, std::shared_ptr<LoopTask> loop, std::function<void(ThirdTokenResult)> done);

// Signs in with the method; on success the user is the signed-in user.
void thirdLogin(UserInfoViewModel& vm, std::shared_ptr<LoopTask> loop, ThirdPartyType type,
                std::function<void(ThirdLoginResult)> done);
// Binds the method to the signed-in account; the result's user is the user at the end.
void thirdBind(UserInfoViewModel& vm, std::shared_ptr<LoopTask> loop, ThirdPartyType type,
               std::function<void(ThirdLoginResult)> done);

} // namespace ThirdLogin
