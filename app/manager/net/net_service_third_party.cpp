/*
 * Signs a user in through an outside provider, ties a provider to an account and removes that tie.
 * Signing in and binding post the provider's token to a route made of a verb and the provider's
 * name, and send nothing when the type has no such route. Removal uses one fixed route and names
 * the provider by a number in the body.
 */
#include "manager/net/net_service_third_party.h"

#include "common/log/llog.h"
#include "manager/net/api.h"
#include "manager/net/response_base.h"
#include "pages/auth/model/user_model_req.h"

namespace NetServiceThirdParty {
namespace
{

// The provider's path under the user area; none for the email member.
std::optional<QString> providerPath(const char* verb, ThirdPartyType type)
{
    const char* provider = nullptr;
    // There is no default, so a new member needs its own case; without one the path would end at
    // the verb.
    switch (type) {
    case ThirdPartyType::apple:
        provider = "AppleJwt";
        break;
    case ThirdPartyType::google:
        provider = "Google";
        break;
    case ThirdPartyType::facebook:
        provider = "Facebook";
        break;
    case ThirdPartyType::amazon:
        provider = "Amazon";
        break;
    case ThirdPartyType::email:
        return std::nullopt;
    }
    // "loginBy" with google gives "loginByGoogle" as the last segment; Apple's differs in form and
    // ends in "AppleJwt".
    return APIxAccount::path("/") + QLatin1String(verb) + QLatin1String(provider);
}

} // namespace

void loginThirdParty(NetService& net, const QString& token, ThirdPartyType type, NetDone<std::optional<UserModel>> done)
{
    const std::optional<QString> path = providerPath("loginBy", type);
    // The caller cannot tell this empty result from a failed sign-in.
    if (!path)
        return deliverEmpty<std::optional<UserModel>>(net, std::nullopt, std::move(done));
    // The reply carries the access token: nothing of it is logged.
    net.post2(*path, Json{{"token", JsonText::utf8(token)}},
        decodedReply<std::optional<UserModel>>(
            std::nullopt,
            [](const QString& text) {
                return std::optional<UserModel>(JsonText::take(userModelReqFromJson(text)).data);
            },
            std::move(done)));
}

void bindThirdParty(NetService& net, const QString& token, ThirdPartyType type, NetDone<std::optional<QString>> done)
{
    const std::optional<QString> path = providerPath("bindBy", type);
    if (!path)
        return deliverEmpty<std::optional<QString>>(net, std::nullopt, std::move(done));
    net.post2(*path, Json{{"token", JsonText::utf8(token)}},
        decodedReply<std::optional<QString>>(
            std::nullopt,
            [](const QString& text) {
                llogT().d(QStringLiteral("bindThirdParty  ret: ") + text);
                // The optional is passed on as it is, so an accepted binding whose reply has no
                // data also gives none.
                return response::decode<QString>(text, response::asString).data;
            },
            std::move(done)));
}

void deleteThirdBinding(NetService& net, ThirdPartyType type, NetDone<bool> done)
{
    // No type is filtered out here: the email member is sent with its number too.
    net.post2(APIxAccount::path("/deleteThirdBinding"), Json{{"typeId", ThirdPartyTypeEx::typeId(type)}},
        decodedReply<bool>(
            false,
            [](const QString& text) { return response::decode<bool>(text, response::asBool).data.value_or(false); },
            std::move(done)));
}

} // namespace NetServiceThirdParty
