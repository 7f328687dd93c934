#pragma once
// Secrets of the build, supplied at configure time; empty when the build was not given them.
#include <QByteArray>
#include <QString>

namespace env::secrets {
QString appId();
QByteArray appPrivateKeyPem();
QByteArray servicePublicKeyPem();

// The sign-in providers' settings of this build's brand.
enum class OAuthSetting {
    appleClientId,
    appleClientSecret,
    facebookClientId,
    facebookClientSecret,
    amazonClientId,
    amazonClientSecret,
    appleHost,
    facebookDialogHost,
    facebookGraphHost,
    amazonAuthHost,
    amazonTokenHost,
    serviceHost,
};
QString oauthSetting(OAuthSetting setting);
} // namespace env::secrets
