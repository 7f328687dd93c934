#pragma once
// The settings of one sign-in provider's token exchange, and the build's per-brand provider
// settings (client identifiers, client secrets, endpoint hosts) they are made from.
#include <QString>

// Which token the provider's token reply yields: `id_token` for apple, `access_token` else.
enum class OAuthType { apple, facebook, amz };

// The build's provider settings of its brand. Hosts are addresses with their scheme; an empty
// service host stands for the service's base address.
struct OAuthSettings {
    QString appleClientId;
    QString appleClientSecret;
    QString facebookClientId;
    QString facebookClientSecret;
    QString amazonClientId;
    QString amazonClientSecret;
    QString appleHost;           // authorization and token endpoints
    QString facebookDialogHost;  // authorization dialog
    QString facebookGraphHost;   // token endpoint
    QString amazonAuthHost;
    QString amazonTokenHost;
    QString serviceHost;         // callback and polling addresses

    static OAuthSettings fromBuild();
    bool operator==(const OAuthSettings&) const = default;
};

struct OAuthInfoModel {
    QString clientId;
    QString clientSecret;  // never logged
    QString redirectUri;
    QString scope;
    QString tokenUrl;      // ends with an empty query ("?")
    QString grantType;     // empty: not sent
    OAuthType oAuthType = OAuthType::apple;

    // The token reply's entry that holds the wanted token.
    QString tokenKey() const;
    bool operator==(const OAuthInfoModel&) const = default;
};

namespace OAuthInfo {

// `serviceHost` is the service's address for the callbacks (no trailing slash needed).
OAuthInfoModel apppleOAuthModel(const OAuthSettings& settings, const QString& serviceHost);
OAuthInfoModel facebookOAuthModel(const OAuthSettings& settings, const QString& serviceHost);
OAuthInfoModel amzOAuthModel(const OAuthSettings& settings, const QString& serviceHost);

} // namespace OAuthInfo
