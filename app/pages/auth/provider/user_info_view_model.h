#pragma once
// The signed-in user of the whole program: restored from the user box at start, refreshed from
// the service once, kept in step with the service client's token header, and signed out when the
// service reports an expired sign-in. Signed in exactly while the user's access token is set.
#include "common/clock/timer.h"
#include "manager/database/hive_user_model_ex.h"
#include "pages/auth/model/user_model.h"
#include "shared/state/family.h"

#include <functional>
#include <optional>

class NetService;

// One value per change, so that every replacement reaches the watchers, an equal user too.
struct UserInfoState {
    UserModel user;
    quint64 revision = 0;
    bool operator==(const UserInfoState&) const = default;
};

class UserInfoViewModel : public state::Holder<UserInfoState> {
public:
    // What the holder reaches outside itself.
    struct Services {
        std::function<NetService&()> net;
        std::function<std::optional<HiveUserModelEx>()> users;  // none while the database is closed
        std::function<void(const QString& key)> toast;
        std::function<void()> showLoading;
        std::function<void()> closeLoading;
    };

    static constexpr qint64 kRefreshDelayMs = 500;
    static constexpr int kExpiredCode = 4002;

    explicit UserInfoViewModel(Services services);

    UserModel model() { return state().user; }
    bool hasLogin() { return state().user.isSignedIn(); }
    bool isDesigner() { return state().user.isDesigner == 1; }

    // The one road by which the signed-in user changes: token header, state, then stored copy.
    void updataModel(const UserModel& user);
    void saveUserInfo();
    // Never clears the header: an empty token is left out.
    void updataHttpHead(const UserModel& user);
    // Signs out locally: token header, stored user and state become the empty user.
    void cleanUser();
    // Takes the service's changeable fields into the user; the result is the record received.
    void getUserInfo(std::function<void(std::optional<UserModel>)> done = {});

    const Services& services() const { return m_services; }

protected:
    UserInfoState build() override;

private:
    void onResultCode(int code);
    std::optional<HiveUserModelEx> users() const;

    Services m_services;
    state::Subscription m_codes;
    Timer m_refresh;
    bool m_building = false;
    bool m_expiredWhileBuilding = false;
};

// Replaces what the process-wide holder reaches (start-up, tests); the holder built next uses it.
void installUserInfoServices(UserInfoViewModel::Services services);
// The process-wide holder of the signed-in user; never disposed.
state::Single<UserInfoViewModel>& userInfoViewModelProvider();
