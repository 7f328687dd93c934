/*
 * Keeps the signed-in user in step in three places: the holder's state, the record in the user box
 * and the token header of the service client. The build step restores the stored record,
 * subscribes to the service's result codes and arms one delayed refresh. Later changes, the
 * refresh's reply and the sign-out among them, pass through updataModel, which fixes the order
 * header, state, box. The services sit in one static set that the provider copies when it builds
 * the holder, so installing others does not alter a holder that already exists.
 */
#include "pages/auth/provider/user_info_view_model.h"

#include "common/log/llog.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "manager/net/net_service_user.h"

namespace {

// Handed out by mutable reference because installUserInfoServices writes into it. The three empty
// entries are the toast and the two loading calls, so their users test them before calling.
UserInfoViewModel::Services& installedServices()
{
    static UserInfoViewModel::Services services{
        [] () -> NetService& { return netSerice(); },
        []() -> std::optional<HiveUserModelEx> {
            // With the box closed the program still runs: build starts from the empty user and
            // saveUserInfo skips the write.
            if (!hiveDB().isOpen())
                return std::nullopt;
            return hiveDB().users();
        },
        {},
        {},
        {},
    };
    return services;
}

} // namespace

UserInfoViewModel::UserInfoViewModel(Services services)
    : m_services(std::move(services))
{
}

std::optional<HiveUserModelEx> UserInfoViewModel::users() const
{
    return m_services.users ? m_services.users() : std::nullopt;
}

UserInfoState UserInfoViewModel::build()
{
    // While this is set, onResultCode just notes an expiry. It must not ask hasLogin yet, since
    // that reads the state this method has still to return.
    m_building = true;
    m_expiredWhileBuilding = false;
    // The stream hands over its latest code at once; an expiry seen now is applied below,
    // before the first state exists.
    m_codes = m_services.net().retCodeStream().listen([this](const int& code) { onResultCode(code); });
    m_building = false;

    std::optional<HiveUserModelEx> box = users();
    UserModel stored = box ? box->getUserModel() : UserModel{};
    // A noted expiry matters only if a stored sign-in exists; otherwise the start goes on as
    // usual. The header, the box and the returned user are emptied here by hand, because cleanUser
    // works through the state.
    if (m_expiredWhileBuilding && stored.isSignedIn()) {
        llog().e(QStringLiteral("用户接口 Error code ") + QString::number(kExpiredCode));
        m_services.net().cleanUserHeadrs();
        if (box) {
            box->deleteUserModel();
            box->updataUserModel(UserModel{});
        }
        if (m_services.toast)
            m_services.toast(QStringLiteral("NetworkCode4002"));
        return {UserModel{}, 0};
    }
    // The delay lets build return first: the reply handler of getUserInfo merges into model(),
    // which needs the finished state.
    if (stored.isSignedIn())
        m_refresh.startOnce(kRefreshDelayMs, [this] { getUserInfo(); });
    updataHttpHead(stored);
    return {stored, 0};
}

void UserInfoViewModel::onResultCode(int code)
{
    // Codes other than 4002 leave the sign-in untouched.
    if (code != kExpiredCode)
        return;
    if (m_building) {
        m_expiredWhileBuilding = true;
        return;
    }
    // Signed out already: nothing to end, and one message was enough.
    if (!hasLogin())
        return;
    llog().e(QStringLiteral("用户接口 Error code ") + QString::number(code));
    // Empties the user, so a second 4002 from a parallel request stops at the hasLogin test above
    // and shows no further toast.
    cleanUser();
    if (m_services.toast)
        m_services.toast(QStringLiteral("NetworkCode4002"));
}

void UserInfoViewModel::updataModel(const UserModel& user)
{
    // The token goes into the headers before anyone hears of the user: watchers send requests
    // at once, and one without the token would be answered with an expiry.
    updataHttpHead(user);
    const quint64 revision = state().revision + 1;
    setState({user, revision});
    // Must follow setState, because saveUserInfo takes the user from the state and not from the
    // argument.
    saveUserInfo();
}

void UserInfoViewModel::saveUserInfo()
{
    // A failed write is just logged; the user stays signed in for this run.
    if (std::optional<HiveUserModelEx> box = users(); box && !box->updataUserModel(state().user))
        llog().w(QStringLiteral("the signed-in user could not be stored"), QStringLiteral("hive"));
}

void UserInfoViewModel::updataHttpHead(const UserModel& user)
{
    m_services.net().updateHeaders(user.accessToken);
}

void UserInfoViewModel::cleanUser()
{
    // A refresh still waiting from the start must not go out for a user who has left. The header
    // is cleared explicitly, since passing an empty token through updataModel would leave the old
    // one in place.
    m_refresh.cancel();
    m_services.net().cleanUserHeadrs();
    std::optional<HiveUserModelEx> box = users();
    if (box)
        box->deleteUserModel();
    updataModel(box ? box->getUserModel() : UserModel{});
}

void UserInfoViewModel::getUserInfo(std::function<void(std::optional<UserModel>)> done)
{
    // The request holds the holder weakly, so the callback may touch `this` only after the test
    // below.
    std::weak_ptr<Holder<UserInfoState>> weak = weak_from_this();
    NetServiceUser::getUserInfo(m_services.net(), [this, weak, done = std::move(done)](ModelResult<std::optional<UserModel>> reply) {
        // A holder thrown away meanwhile (tests reset it) takes nothing.
        if (weak.expired() || disposed())
            return;
        if (!reply.ok())
            llog().e(QStringLiteral("getUserInfo: ") + reply.error().message);
        const std::optional<UserModel> received = reply.ok() ? *reply : std::nullopt;
        if (received) {
            // Starts from the user as it is when the reply arrives, so the token, the e-mail, the
            // avatar and other fields not listed here keep their present values.
            UserModel merged = model();
            merged.nickname = received->nickname;
            merged.isSubscribe = received->isSubscribe;
            merged.language = received->language;
            merged.amazonId = received->amazonId;
            merged.appleId = received->appleId;
            merged.facebookId = received->facebookId;
            merged.googleId = received->googleId;
            merged.verifyTime = received->verifyTime;
            updataModel(merged);
        }
        // Gets nullopt for a failed reply as well as for one without a record.
        if (done)
            done(received);
    });
}

void installUserInfoServices(UserInfoViewModel::Services services)
{
    // The net and users entries keep their former value when none is given, but the other three
    // are overwritten in any case: leaving out toast removes the installed one.
    UserInfoViewModel::Services& installed = installedServices();
    if (services.net)
        installed.net = std::move(services.net);
    if (services.users)
        installed.users = std::move(services.users);
    installed.toast = std::move(services.toast);
    installed.showLoading = std::move(services.showLoading);
    installed.closeLoading = std::move(services.closeLoading);
}

state::Single<UserInfoViewModel>& userInfoViewModelProvider()
{
    static state::Single<UserInfoViewModel> single(
        [] { return std::make_shared<UserInfoViewModel>(installedServices()); }, state::Lifetime::KeepAlive);
    return single;
}
