/*
 * Sends the account requests and reduces each reply to the small answer its caller needs. Requests
 * that only have to work go through one helper that tests whether the reply text is empty; those
 * that return data are decoded, with a fallback value for failure. Both the helper and the
 * hand-written handlers rest on the convention that a failed request arrives as an empty text. No
 * state is kept between calls, so the order, such as asking for a code before using it, is up to
 * the caller.
 */
#include "manager/net/net_service_user.h"

#include "common/log/llog.h"
#include "manager/net/api.h"
#include "manager/net/response_base.h"
#include "pages/auth/model/user_model_req.h"

#include <QFile>

namespace NetServiceUser {
namespace
{

using JsonText::utf8;

// True exactly when the request succeeded, whatever its payload.
NetReply succeeded(NetDone<bool> done, const char* logName = nullptr)
{
    // The payload is not read, so a reply whose data is false still gives true. logName is kept as
    // a bare pointer until the reply arrives, so it must outlive the request; the callers pass
    // string literals.
    return [done = std::move(done), logName](const QString& text) {
        // Only calls that pass a name are logged, and a failure writes nothing here.
        if (logName && !text.isEmpty())
            llog().d(QLatin1String(logName) + QStringLiteral(" ") + text);
        done(!text.isEmpty());
    };
}

// The user of a reply; the reply carries the access token and is never logged.
std::optional<UserModel> userOf(const QString& text)
{
    return JsonText::take(userModelReqFromJson(text)).data;
}

QString textData(const QString& text)
{
    // A reply without data gives the same empty text that the callers use as their fallback for
    // failure.
    return response::decode<QString>(text, response::asString).data.value_or(QString());
}

} // namespace

void getUserInfo(NetService& net, NetDone<std::optional<UserModel>> done)
{
    net.get2(APIxAccount::path("/getUserInfo"),
        decodedReply<std::optional<UserModel>>(std::nullopt, userOf, std::move(done)));
}

void login(NetService& net, const QString& email, const QString& password, NetDone<std::optional<UserModel>> done)
{
    const Json body{{"email", utf8(email)}, {"password", utf8(password)}};
    net.post2(APIxAccount::path("/login"), body,
        decodedReply<std::optional<UserModel>>(std::nullopt, userOf, std::move(done)));
}

void registerUser(NetService& net, const QString& email, int isSubscribe, const QString& nickname,
    const QString& password, NetDone<bool> done)
{
    // isSubscribe goes out as a number, not as a JSON boolean.
    const Json body{{"email", utf8(email)}, {"password", utf8(password)}, {"isSubscribe", isSubscribe},
        {"nickname", utf8(nickname)}};
    net.post2(APIxAccount::path("/register"), body, succeeded(std::move(done)));
}

void sendVerificationCode(NetService& net, const QString& email, int codeType, NetDone<bool> done)
{
    // Any number but 3 and 2, including 0 and negative ones, takes the last route.
    const char* segment = codeType == 3 ? "/sendEmailVerificationCode"
        : codeType == 2                 ? "/getBindingEmailCode"
                                        : "/sendVerificationCode";
    net.post2(APIxAccount::path(segment), Json{{"email", utf8(email)}}, succeeded(std::move(done)));
}

void forgetPassword(
    NetService& net, const QString& code, const QString& email, const QString& password, NetDone<bool> done)
{
    // The code takes the place of the old password, which this body does not carry; changePassword
    // is the call that sends the old one.
    const Json body{{"email", utf8(email)}, {"password", utf8(password)}, {"code", utf8(code)}};
    net.post2(APIxAccount::path("/changePWDByCode"), body, succeeded(std::move(done)));
}

void changePassword(NetService& net, const QString& newPassword, const QString& oldPassword, NetDone<bool> done)
{
    const Json body{{"newPassword", utf8(newPassword)}, {"oldPassword", utf8(oldPassword)}};
    net.post2(APIxAccount::path("/changePassword"), body, succeeded(std::move(done), "changePassword"));
}

void emailVerification(NetService& net, const QString& code, NetDone<bool> done)
{
    const std::optional<QString> path = APIxAccount::verifyEmailByCode(code);
    // Here the code becomes part of the path, not of the body as in forgetPassword and bindEmail,
    // so it can be refused before anything is sent.
    if (!path)
        return deliverEmpty<bool>(net, false, std::move(done));
    net.post2(*path, {}, succeeded(std::move(done)));
}

void bindEmail(NetService& net, const QString& code, const QString& email, const QString& password, NetDone<bool> done)
{
    const Json body{{"email", utf8(email)}, {"code", utf8(code)}, {"password", utf8(password)}};
    net.post2(APIxAccount::path("/bindEmail"), body, succeeded(std::move(done)));
}

void changeNickName(NetService& net, const QString& nickname, NetDone<bool> done)
{
    net.post2(APIxAccount::path("/nickname"), Json{{"nickname", utf8(nickname)}},
        succeeded(std::move(done), "changeNickName"));
}

void uploadAvatar(NetService& net, const QString& path, NetDone<QString> done)
{
    // The file lives only as long as this if statement, so it is closed again before the form is
    // built from the same path.
    if (QFile file(path); !file.open(QIODevice::ReadOnly))
        return deliverError(net, QStringLiteral("cannot read ") + path, std::move(done));
    // Index -1 takes the part after the last slash: "/home/me/a.png" is sent as "a.png". Only '/'
    // separates, so the path must use forward slashes; one without any is used whole.
    const MultipartFile form {QStringLiteral("file"), path, path.section(QLatin1Char('/'), -1)};
    net.post2(APIxAccount::path("/uploadAvatar"), form, decodedReply<QString>(QString(), textData, std::move(done)));
}

void subscribe(NetService& net, NetDone<bool> done)
{
    net.get2(APIxAccount::path("/subscribe"), succeeded(std::move(done), "subscribe"));
}

void setCountryId(NetService& net, qint64 countryId, NetDone<qint64> done)
{
    // The 1 is made here and not read from the reply; it says only that the request went through.
    net.post2(APIxAccount::path("/setCountryId"), Json{{"countryId", countryId}},
        [done = std::move(done)](const QString& text) { done(text.isEmpty() ? -1 : 1); });
}

void getCountryName(NetService& net, qint64 countryId, NetDone<QString> done)
{
    net.get2(APIxAccount::getCountryName(countryId),
        decodedReply<QString>(
            QString(),
            [](const QString& text) {
                llog().d(text);
                return textData(text);
            },
            std::move(done)));
}

void getCountryList(NetService& net, NetDone<QList<CountryModel>> done)
{
    // A failed request gives an empty list, which the caller cannot tell from a service that sent
    // no countries.
    net.get2(APIxAccount::path("/getCountryList"),
        decodedReply<QList<CountryModel>>(
            {},
            [](const QString& text) {
                return *response::listDecode<CountryModel>(text, [](const Json& item) {
                    return response::take(CountryModel::fromJson(item));
                }).data;
            },
            std::move(done)));
}

void exitLogin(NetService& net, std::function<void()> done)
{
    // The text is ignored, empty or not: the caller is told that the request has ended, not
    // whether the service accepted it.
    net.post2(APIxAccount::path("/exitLogin"), {}, [done = std::move(done)](const QString&) { done(); });
}

void cancelAccount(NetService& net, NetDone<bool> done)
{
    // Unlike exitLogin, this tells the caller whether it worked, so a refused deletion can be told
    // from a completed one.
    net.post2(APIxAccount::path("/cancelAccount"), {}, succeeded(std::move(done), "cancelAccount"));
}

} // namespace NetServiceUser
