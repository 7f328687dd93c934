#pragma once
// Secrets of the build, supplied at configure time; empty when the build was not given them.
#include <QByteArray>
#include <QString>

namespace env::secrets {
QString backupPassword();
QString appId();
QByteArray appPrivateKeyPem();
QByteArray servicePublicKeyPem();
} // namespace env::secrets
