/*
 * Sends the account requests and carries confirmed results into the signed-in user. An operation
 * hands its request to the service client together with a strong reference to the holder; the
 * reply handler then copies the current user, alters it and passes it to updataModel, which also
 * updates the header and the stored copy. Password change and newsletter just report their
 * outcome, and account deletion goes through cleanUser instead. The caller's callback runs last,
 * when the user already shows the result.
 */
#include "pages/auth/provider/user_info_view_model_ex.h"

#include "common/log/llog.h"
#include "manager/net/net_service_third_party.h"
#include "manager/net/net_service_user.h"

namespace UserInfoViewModelEX {
namespace
{

// The holder, kept alive until the reply; a reply after it was thrown away changes nothing.
std::shared_ptr<UserInfoViewModel> keep(UserInfoViewModel& vm)
{
    // The shared pointer comes from the holder's base, hence the cast. The view model must already
    // be owned by a shared_ptr; for one on the stack shared_from_this throws std::bad_weak_ptr.
    return std::static_pointer_cast<UserInfoViewModel>(vm.shared_from_this());
}

// False has two sources: a failed reply, which is logged with `what` in front, and a good reply
// whose value is false, which is not logged.
bool succeeded(const ModelResult<bool>& reply, const char* what)
{
    if (!reply.ok())
        llog().e(QLatin1String(what) + QStringLiteral(": ") + reply.error().message);
    return reply.ok() && *reply;
}

} // namespace

void updateBindId(UserInfoViewModel& vm, ThirdPartyType type, const QString& id)
{
    UserModel user = vm.model();
    switch (type) {
    case ThirdPartyType::apple:
        user.appleId = id;
        break;
    case ThirdPartyType::google:
        user.googleId = id;
        break;
    case ThirdPartyType::facebook:
        user.facebookId = id;
        break;
    case ThirdPartyType::amazon:
        user.amazonId = id;
        break;
    // Nothing is changed for e-mail, yet updataModel below still runs, so the revision grows and
    // the user is stored again.
    case ThirdPartyType::email:
        break;
    }
    vm.updataModel(user);
}

void unbind(UserInfoViewModel& vm, ThirdPartyType type, std::function<void(bool)> done)
{
    if (vm.services().showLoading)
        vm.services().showLoading();
    // The handler works in a fixed order: the id is emptied if the service confirmed, then the
    // overlay closes whatever the outcome, then `done` hears. An early exit before closeLoading
    // would leave the overlay standing.
    NetServiceThirdParty::deleteThirdBinding(vm.services().net(), type,
        [holder = keep(vm), type, done = std::move(done)](ModelResult<bool> reply) {
            const bool ok = succeeded(reply, "deleteThirdBinding");
            if (ok)
                updateBindId(*holder, type, QString());
            if (holder->services().closeLoading)
                holder->services().closeLoading();
            if (done)
                done(ok);
        });
}

void emailVerification(UserInfoViewModel& vm, const QString& code, std::function<void(bool)> done)
{
    NetServiceUser::emailVerification(vm.services().net(), code,
        [holder = keep(vm), done = std::move(done)](ModelResult<bool> reply) {
            const bool ok = succeeded(reply, "emailVerification");
            if (ok) {
                UserModel user = holder->model();
                user.emailVerification = 1;
                holder->updataModel(user);
            }
            // Called without a test, as in the other operations whose `done` has no default: an
            // empty function would throw std::bad_function_call here.
            done(ok);
        });
}

void bindNewEmail(UserInfoViewModel& vm, const QString& code, const QString& email, const QString& password,
                  std::function<void(bool)> done)
{
    // The password goes to the service alone; the user record takes just the address and the
    // verified mark.
    NetServiceUser::bindEmail(vm.services().net(), code, email, password,
        [holder = keep(vm), email, done = std::move(done)](ModelResult<bool> reply) {
            const bool ok = succeeded(reply, "bindEmail");
            if (ok) {
                UserModel user = holder->model();
                user.email = email;
                user.emailVerification = 1;
                holder->updataModel(user);
            }
            done(ok);
        });
}

void changeNickName(UserInfoViewModel& vm, const QString& nickname, std::function<void(bool)> done)
{
    NetServiceUser::changeNickName(vm.services().net(), nickname,
        [holder = keep(vm), nickname, done = std::move(done)](ModelResult<bool> reply) {
            const bool ok = succeeded(reply, "changeNickName");
            // The name is written as it was sent, since the reply carries no more than yes or no.
            if (ok) {
                UserModel user = holder->model();
                user.nickname = nickname;
                holder->updataModel(user);
            }
            done(ok);
        });
}

void uploadAvatar(UserInfoViewModel& vm, const QString& path, std::function<void(QString)> done)
{
    NetServiceUser::uploadAvatar(vm.services().net(), path,
        [holder = keep(vm), done = std::move(done)](ModelResult<QString> reply) {
            if (!reply.ok())
                llog().e(QStringLiteral("uploadAvatar: ") + reply.error().message);
            const QString address = reply.ok() ? *reply : QString();
            // A good reply with an empty address counts as a failure too: the old avatar stays and
            // `done` receives the empty text.
            if (!address.isEmpty()) {
                UserModel user = holder->model();
                user.avatar = address;
                holder->updataModel(user);
            }
            done(address);
        });
}

void changePassword(UserInfoViewModel& vm, const QString& newPassword, const QString& oldPassword,
                    std::function<void(bool)> done)
{
    // No field of the user depends on the password, so there is nothing to write back.
    NetServiceUser::changePassword(vm.services().net(), newPassword, oldPassword,
        [holder = keep(vm), done = std::move(done)](ModelResult<bool> reply) {
            done(succeeded(reply, "changePassword"));
        });
}

void subscribe(UserInfoViewModel& vm, std::function<void(bool)> done)
{
    NetServiceUser::subscribe(vm.services().net(),
        [holder = keep(vm), done = std::move(done)](ModelResult<bool> reply) { done(succeeded(reply, "subscribe")); });
}

void setCountryId(UserInfoViewModel& vm, qint64 countryId, std::function<void()> done)
{
    NetServiceUser::setCountryId(vm.services().net(), countryId,
        [holder = keep(vm), countryId, done = std::move(done)](ModelResult<qint64> reply) {
            // The reply is a number, and -1 means refused. The field takes the id that was sent,
            // not the number received: sending 7 and getting 1 stores 7, while getting -1 keeps
            // the former id. `done` runs in both cases and is not told which it was.
            if (reply.ok() && *reply != -1) {
                UserModel user = holder->model();
                user.setCountryId = countryId;
                holder->updataModel(user);
            }
            if (done)
                done();
        });
}

void cancelAccount(UserInfoViewModel& vm, std::function<void(bool)> done)
{
    NetServiceUser::cancelAccount(vm.services().net(),
        [holder = keep(vm), done = std::move(done)](ModelResult<bool> reply) {
            const bool ok = succeeded(reply, "cancelAccount");
            // Signing out comes before `done`, so the caller already finds the empty user there.
            // Without confirmation the sign-in stays as it was.
            if (ok)
                holder->cleanUser();
            done(ok);
        });
}

} // namespace UserInfoViewModelEX
