/*
 * Builds the token-exchange settings for Apple, Facebook and Amazon. fromBuild() collects the
 * build's values, and each factory combines its provider's share of them with the service address,
 * forming the callback and token addresses through joined(). tokenKey() then tells which entry of
 * the provider's reply to read.
 */
#include "pages/auth/model/oauth_info_model.h"

#include "env/build_secrets.h"

namespace {

QString joined(QString host, const char* path)
{
    // Every trailing slash goes, since each path brings its own: "host//" and "/api" give
    // "host/api".
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + QLatin1String(path);
}

} // namespace

OAuthSettings OAuthSettings::fromBuild()
{
    using env::secrets::OAuthSetting;
    using env::secrets::oauthSetting;
    // Filled by position: the order must follow the fields of OAuthSettings, and as all are
    // QString the compiler would accept a swapped pair.
    return {
        oauthSetting(OAuthSetting::appleClientId),
        oauthSetting(OAuthSetting::appleClientSecret),
        oauthSetting(OAuthSetting::facebookClientId),
        oauthSetting(OAuthSetting::facebookClientSecret),
        oauthSetting(OAuthSetting::amazonClientId),
        oauthSetting(OAuthSetting::amazonClientSecret),
        oauthSetting(OAuthSetting::appleHost),
        oauthSetting(OAuthSetting::facebookDialogHost),
        oauthSetting(OAuthSetting::facebookGraphHost),
        oauthSetting(OAuthSetting::amazonAuthHost),
        oauthSetting(OAuthSetting::amazonTokenHost),
        oauthSetting(OAuthSetting::serviceHost),
    };
}

QString OAuthInfoModel::tokenKey() const
{
    return oAuthType == OAuthType::apple ? QStringLiteral("id_token") : QStringLiteral("access_token");
}

namespace OAuthInfo {

OAuthInfoModel apppleOAuthModel(const OAuthSettings& settings, const QString& serviceHost)
{
    // The callback uses the serviceHost argument and not settings.serviceHost, which may be empty;
    // the other two factories do the same.
    return {settings.appleClientId, settings.appleClientSecret, joined(serviceHost, "/api/user/loginCallbackForPost"),
            QStringLiteral("email name"), joined(settings.appleHost, "/auth/token?"),
            QStringLiteral("authorization_code"), OAuthType::apple};
}

OAuthInfoModel facebookOAuthModel(const OAuthSettings& settings, const QString& serviceHost)
{
    return {settings.facebookClientId, settings.facebookClientSecret, joined(serviceHost, "/api/user/loginCallback"),
            QStringLiteral("email"), joined(settings.facebookGraphHost, "/v23.0/oauth/access_token?"), QString(),
            OAuthType::facebook};
}

OAuthInfoModel amzOAuthModel(const OAuthSettings& settings, const QString& serviceHost)
{
    return {settings.amazonClientId, settings.amazonClientSecret, joined(serviceHost, "/api/user/loginCallback"),
            QStringLiteral("profile"), joined(settings.amazonTokenHost, "/auth/o2/token?"),
            QStringLiteral("authorization_code"), OAuthType::amz};
}

} // namespace OAuthInfo
