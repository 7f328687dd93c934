/*
 * Wraps the service calls so that the user holder is changed before the caller hears of the
 * outcome. The callbacks own the holder through keep, so a page may close while a request is out.
 * Registration chains into userLogin with the same credentials.
 */
#include "pages/auth/provider/email_account.h"

#include "common/log/llog.h"
#include "manager/net/net_service_user.h"

namespace EmailAccount {
namespace
{

// vm must already be owned by a shared_ptr, or shared_from_this throws.
std::shared_ptr<UserInfoViewModel> keep(UserInfoViewModel& vm)
{
    return std::static_pointer_cast<UserInfoViewModel>(vm.shared_from_this());
}

} // namespace

void userLogin(UserInfoViewModel& vm, const QString& email, const QString& password,
               std::function<void(std::optional<UserModel>)> done)
{
    NetServiceUser::login(vm.services().net(), email, password,
        [holder = keep(vm), done = std::move(done)](ModelResult<std::optional<UserModel>> reply) {
            if (!reply.ok())
                llog().e(QStringLiteral("login: ") + reply.error().message);
            // A failed request and a reply without a user look the same to the caller; only the
            // first is logged.
            const std::optional<UserModel> user = reply.ok() ? *reply : std::nullopt;
            if (user)
                holder->updataModel(*user);
            done(user);
        });
}

void userRegister(UserInfoViewModel& vm, const QString& email, int isSubscribe, const QString& nickname,
                  const QString& password, std::function<void(bool)> done)
{
    NetServiceUser::registerUser(vm.services().net(), email, isSubscribe, nickname, password,
        [holder = keep(vm), email, password, done = std::move(done)](ModelResult<bool> reply) {
            const bool created = reply.ok() && *reply;
            if (!created)
                return done(false);
            // The sign-in's result is dropped here: the account exists either way.
            userLogin(*holder, email, password, [done](const std::optional<UserModel>&) { done(true); });
        });
}

void userLogout(UserInfoViewModel& vm, std::function<void()> done)
{
    NetServiceUser::exitLogin(vm.services().net(), [holder = keep(vm), done = std::move(done)] {
        // Waits for the exit call to come back, since that request goes out with the user's token.
        holder->cleanUser();
        if (done)
            done();
    });
}

} // namespace EmailAccount
