/*
 * Runs a browser sign-in as a chain of callbacks: open the provider's page with a fresh login
 * state, poll the service for the code kept under it, exchange the code for a token, then sign in
 * or bind with that token. thirdLogin and thirdBind share the steps up to the token. A failed step
 * reports to the caller's callback and the later steps do not run. The caller's LoopTask drives
 * the polling, and its end, by a reply, the deadline or a cancel, moves the chain on. Provider
 * settings and the polling total are process-wide.
 */
#include "pages/auth/provider/third_login.h"

#include "common/log/llog.h"
#include "common/web/url_tool.h"
#include "manager/net/net_service.h"
#include "manager/net/net_service_third_party.h"
#include "manager/net/response_base.h"
#include "pages/auth/model/third_code_model.h"
#include "pages/auth/provider/oauth_token_request.h"
#include "pages/auth/provider/user_info_view_model_ex.h"

#include <QUrl>
#include <QUuid>

namespace ThirdLogin {
namespace
{

std::optional<OAuthSettings>& installed()
{
    // Empty means not read yet, which differs from installed settings whose fields are empty.
    static std::optional<OAuthSettings> settings;
    return settings;
}

qint64& installedPollingTotal()
{
    static qint64 total = 0;
    return total;
}

QString withoutSlash(QString address)
{
    // Strips repeated slashes too: "host//" becomes "host". The paths appended later begin with a
    // slash of their own.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

QString encoded(const QString& value)
{
    // Percent-encoded text is plain ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

std::shared_ptr<UserInfoViewModel> keep(UserInfoViewModel& vm)
{
    // The callbacks may come back long after the page that asked has closed, so they own the
    // holder. vm must already belong to a shared_ptr, or shared_from_this throws.
    return std::static_pointer_cast<UserInfoViewModel>(vm.shared_from_this());
}

// The code of a poll reply: none while the service holds nothing for the state.
std::optional<ThirdCodeModel> codeOf(const QString& text)
{
    try {
        return response::decode<ThirdCodeModel>(text, [](const Json& data) {
                   return response::take(ThirdCodeModel::fromJson(data));
               }).data;
    } catch (const ModelReadError& error) {
        // An unreadable reply counts as no code yet: getToken keeps polling and a later reply may
        // still succeed.
        llog().e(QStringLiteral("getLoginCode: ") + error.error().message);
        return std::nullopt;
    }
}

// The build holds the provider's client id and the host of its authorization page.
bool offeredByTheBuild(ThirdPartyType type)
{
    // One missing value is enough to refuse the method, since authorizationAddress builds the
    // page's address from both.
    const OAuthSettings& settings = oauthSettings();
    switch (type) {
    case ThirdPartyType::facebook:
        return !settings.facebookClientId.isEmpty() && !settings.facebookDialogHost.isEmpty();
    case ThirdPartyType::amazon:
        return !settings.amazonClientId.isEmpty() && !settings.amazonAuthHost.isEmpty();
    default:
        return !settings.appleClientId.isEmpty() && !settings.appleHost.isEmpty();
    }
}

// One attempt's polling: at most one poll out at a time, replies after the end ignored.
struct Polling {
    // Empty until a poll brings a code; if still empty when the task ends without a provider
    // error, the result is noCode.
    QString code;
    bool providerError = false;
    // True while a poll's reply is awaited; ticks in between send nothing.
    bool pending = false;
};

} // namespace

std::shared_ptr<LoopTask> makePollingTask()
{
    // The total is read once, here, so installPollingTotal must be called before the task is made.
    return std::make_shared<LoopTask>(kPollIntervalMs, pollingTotalMs());
}

qint64 pollingTotalMs()
{
    // Zero and negative totals both fall back to kPollTotalMs; an installed 5000 makes the task
    // last five seconds.
    return installedPollingTotal() > 0 ? installedPollingTotal() : kPollTotalMs;
}

void installPollingTotal(qint64 ms)
{
    installedPollingTotal() = ms;
}

const OAuthSettings& oauthSettings()
{
    // The build's settings are read on the first call unless others were installed before it. The
    // returned reference points into the static, so a later installOAuthSettings changes what its
    // holder sees.
    if (!installed())
        installed() = OAuthSettings::fromBuild();
    return *installed();
}

void installOAuthSettings(const OAuthSettings& settings)
{
    installed() = settings;
}

QString serviceHost(NetService& net)
{
    const QString host = oauthSettings().serviceHost;
    // A host from the settings wins over the client's own base address.
    return withoutSlash(host.isEmpty() ? net.baseUrl() : host);
}

OAuthInfoModel oauthModel(ThirdPartyType type, NetService& net)
{
    // Apple takes the default branch here and in the other switches, so a new ThirdPartyType runs
    // as Apple until each switch has a case for it.
    switch (type) {
    case ThirdPartyType::facebook:
        return OAuthInfo::facebookOAuthModel(oauthSettings(), serviceHost(net));
    case ThirdPartyType::amazon:
        return OAuthInfo::amzOAuthModel(oauthSettings(), serviceHost(net));
    default:
        return OAuthInfo::apppleOAuthModel(oauthSettings(), serviceHost(net));
    }
}

QString newLoginState(const QString& languageHeader)
{
    // A fresh UUID per attempt keeps a code left over from an earlier attempt from answering this
    // one's polls.
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('|') + languageHeader + QLatin1Char('|');
}

QString authorizationAddress(ThirdPartyType type, const OAuthInfoModel& model, const QString& state)
{
    const OAuthSettings& settings = oauthSettings();
    const QString client = QStringLiteral("client_id=") + model.clientId;
    const QString redirect = QStringLiteral("redirect_uri=") + model.redirectUri;
    // The state holds "|", which is encoded: a state ending in "|en|" ends in "%7Cen%7C" here.
    const QString stateField = QStringLiteral("state=") + encoded(state);
    const QString scope = QStringLiteral("scope=") + encoded(model.scope);
    switch (type) {
    case ThirdPartyType::facebook:
        return withoutSlash(settings.facebookDialogHost) + QStringLiteral("/v23.0/dialog/oauth?") + client +
            QLatin1Char('&') + redirect + QLatin1Char('&') + scope + QLatin1Char('&') + stateField;
    case ThirdPartyType::amazon:
        return withoutSlash(settings.amazonAuthHost) + QStringLiteral("/ap/oa?") + client +
            QStringLiteral("&response_type=code&") + redirect + QLatin1Char('&') + stateField + QLatin1Char('&') + scope;
    default:
        // With form_post Apple sends the code in a POST to the redirect address, so it reaches the
        // service and not the program, which has to poll for it.
        return withoutSlash(settings.appleHost) + QStringLiteral("/auth/authorize?") + client +
            QStringLiteral("&response_type=code&response_mode=form_post&") + redirect + QLatin1Char('&') + stateField +
            QLatin1Char('&') + scope;
    }
}

QString getLoginState(NetService& net, const QString& state)
{
    // Only builds the address; getToken sends the request. The state must be the very one given to
    // the authorization page, as the service looks the code up by it.
    return serviceHost(net) + QStringLiteral("/api/user/getLoginCode?state=") + encoded(state);
}

void getToken(NetService& net, const OAuthInfoModel& model, const QString& state, std::shared_ptr<LoopTask> loop,
              std::function<void(ThirdTokenResult)> done)
{
    // Shared by the ticks, the replies and the waiter, so a reply that arrives after the end still
    // has a valid object to write to.
    auto polling = std::make_shared<Polling>();
    const QString address = getLoginState(net, state);
    // The tick and the replies hold the task weakly: a strong pointer in the task's own tick could
    // keep it alive past its end.
    std::weak_ptr<LoopTask> weakLoop = loop;
    // The waiter keeps the task alive until it ends (its deadline ends it at the latest).
    loop->done([polling, model, done, loop] {
        // Checked before the code, because an error also blanks the code and would otherwise be
        // reported as noCode. A cancel or the deadline leaves both unset and gives noCode.
        if (polling->providerError) {
            llog().d(QStringLiteral("the provider reported an error"));
            return done({QString(), ThirdLoginFailure::providerError});
        }
        if (polling->code.isEmpty())
            return done({QString(), ThirdLoginFailure::noCode});
        OAuthTokenRequest::post(model, polling->code, done);
    });
    // Started only once the waiter is in place, so the task's end cannot be missed. net is
    // captured by reference and must outlive the polling, which can last as long as
    // pollingTotalMs().
    loop->start([&net, polling, address, weakLoop] {
        // A slow service gets no second poll on top of the one still out.
        if (polling->pending)
            return;
        polling->pending = true;
        GetOptions options;
        options.sendTimeoutMs = kPollSendTimeoutMs;
        net.get2(address, options, [polling, weakLoop](const QString& text) {
            // Cleared before the early returns below; otherwise a single empty reply would block
            // all later polls.
            polling->pending = false;
            // A reply can come after a cancel or the deadline, when the outcome is already
            // decided, so it is dropped. An empty text leaves the task running for the next tick.
            const std::shared_ptr<LoopTask> loop = weakLoop.lock();
            if (!loop || !loop->running() || text.isEmpty())
                return;
            const std::optional<ThirdCodeModel> data = codeOf(text);
            if (!data)
                return;
            // An error wins over a code: code "abc" with no error keeps "abc", while code "abc"
            // with error "denied" leaves the code empty and sets providerError. A reply with
            // neither also ends the polling, as noCode.
            polling->code = data->error.isEmpty() ? data->code : QString();
            polling->providerError = !data->error.isEmpty();
            // Must come after both fields are set, since ending the task runs the waiter that
            // reads them.
            loop->cancel();
        });
    });
}

namespace
{

// The browser step of a method: opens the page, then getToken.
void tokenWith(ThirdPartyType type, NetService& net, std::shared_ptr<LoopTask> loop,
               std::function<void(ThirdTokenResult)> done)
{
    // Without its settings the page would be no address at all: nothing to open, nothing to poll.
    if (!offeredByTheBuild(type)) {
        llog().e(QStringLiteral("this build holds no settings for the sign-in"));
        return done({QString(), ThirdLoginFailure::notAvailable});
    }
    // The same value goes into the page's address and into the polling; a second newLoginState
    // call would poll for a state the provider was not given.
    const QString state = newLoginState(net.headerLang());
    const OAuthInfoModel model = oauthModel(type, net);
    // A value here is a failure. The polling has not started yet, so the task is left unstarted
    // and done is called directly.
    if (const std::optional<QString> failure = UrlTool::openURL(authorizationAddress(type, model, state))) {
        llog().e(QStringLiteral("无法打开浏览器"));
        return done({QString(), ThirdLoginFailure::browser});
    }
    getToken(net, model, state, std::move(loop), std::move(done));
}

} // namespace

void tokenWithApple(NetService& net, std::shared_ptr<LoopTask> loop, std::function<void(ThirdTokenResult)> done)
{
    tokenWith(ThirdPartyType::apple, net, std::move(loop), std::move(done));
}

void tokenWithFacebook(NetService& net, std::shared_ptr<LoopTask> loop, std::function<void(ThirdTokenResult)> done)
{
    tokenWith(ThirdPartyType::facebook, net, std::move(loop), std::move(done));
}

void tokenWithAmazon(NetService& net, std::shared_ptr<LoopTask> loop, std::function<void(ThirdTokenResult)> done)
{
    tokenWith(ThirdPartyType::amazon, net, std::move(loop), std::move(done));
}

namespace
{

using BrowserStep = void (*)(NetService&, std::shared_ptr<LoopTask>, std::function<void(ThirdTokenResult)>);

// Lets thirdLogin and thirdBind share one choice of step; the three tokenWith functions must keep
// the signature of BrowserStep.
BrowserStep browserStep(ThirdPartyType type)
{
    switch (type) {
    case ThirdPartyType::facebook:
        return tokenWithFacebook;
    case ThirdPartyType::amazon:
        return tokenWithAmazon;
    default:
        return tokenWithApple;
    }
}

} // namespace

void thirdLogin(UserInfoViewModel& vm, std::shared_ptr<LoopTask> loop, ThirdPartyType type,
                std::function<void(ThirdLoginResult)> done)
{
    // The callback owns the user holder through the browser step and the service request, however
    // long the user takes.
    browserStep(type)(vm.services().net(), std::move(loop), [holder = keep(vm), type, done](ThirdTokenResult token) {
        if (token.failure != ThirdLoginFailure::none)
            return done({std::nullopt, token.failure});
        NetServiceThirdParty::loginThirdParty(holder->services().net(), token.token, type,
            [holder, done](ModelResult<std::optional<UserModel>> reply) {
                if (!reply.ok())
                    llog().e(QStringLiteral("loginThirdParty: ") + reply.error().message);
                // A failed request and a reply without a user both end as serviceRefused; only the
                // failed request is logged.
                const std::optional<UserModel> user = reply.ok() ? *reply : std::nullopt;
                if (!user)
                    return done({std::nullopt, ThirdLoginFailure::serviceRefused});
                // Updated before done, so the caller's callback already finds the new user signed
                // in.
                holder->updataModel(*user);
                done({user, ThirdLoginFailure::none});
            });
    });
}

void thirdBind(UserInfoViewModel& vm, std::shared_ptr<LoopTask> loop, ThirdPartyType type,
               std::function<void(ThirdLoginResult)> done)
{
    browserStep(type)(vm.services().net(), std::move(loop), [holder = keep(vm), type, done](ThirdTokenResult token) {
        if (token.failure != ThirdLoginFailure::none)
            return done({std::nullopt, token.failure});
        llog().d(QStringLiteral("开始发送绑定请求"));
        NetService& net = holder->services().net();
        // Only a 2021 of this binding's own request counts; the stream first replays an old one.
        auto alreadyBound = std::make_shared<bool>(false);
        // Consumed by the first code delivered: a replayed 2021 finds true, flips it to false and
        // is ignored; a 2021 after that finds false and sets alreadyBound.
        auto skipReplay = std::make_shared<bool>(true);
        // Listening starts before the request is sent, so its code is not missed. The shared
        // pointer lets the reply's callback own the subscription and end it.
        auto codes = std::make_shared<state::Subscription>(net.retCodeStream().listen([alreadyBound, skipReplay](const int& code) {
            if (!std::exchange(*skipReplay, false) && code == 2021)
                *alreadyBound = true;
        }));
        NetServiceThirdParty::bindThirdParty(net, token.token, type,
            [holder, type, done, codes, alreadyBound](ModelResult<std::optional<QString>> reply) {
                // Ends the listening first, so codes of requests that done may start are not
                // counted.
                codes->reset();
                if (!reply.ok())
                    llog().e(QStringLiteral("bindThirdParty: ") + reply.error().message);
                const std::optional<QString> id = reply.ok() ? *reply : std::nullopt;
                // Written to the holder before model() is read below, so the result's user already
                // includes the new binding.
                if (id)
                    UserInfoViewModelEX::updateBindId(*holder, type, *id);
                // An id decides for success whatever codes were seen; alreadyBound only refines a
                // refusal.
                const ThirdLoginFailure failure = id ? ThirdLoginFailure::none
                    : *alreadyBound                  ? ThirdLoginFailure::alreadyBound
                                                     : ThirdLoginFailure::serviceRefused;
                // Unlike thirdLogin, a refused binding still returns the current user next to the
                // failure. Only a failure before the token, handled above, returns none.
                done({holder->model(), failure});
            });
    });
}

} // namespace ThirdLogin
