#pragma once
// Signing of the one request that must prove it comes from this application: a one-time
// key encrypted with the service's public key, and an RSA signature (SHA-256, PKCS #1 v1.5)
// with the application's private key over the identifier, the time stamp and that key.
#include <QByteArray>
#include <QString>

struct SigningKeys {
    QString appId;
    QByteArray servicePublicKey;  // PEM, or the bare base64 body of a SubjectPublicKeyInfo
    QByteArray appPrivateKey;     // PEM, or the bare base64 body of a PKCS #8 PrivateKeyInfo

    // The keys this build was configured with.
    static SigningKeys fromBuild();
    // All three are set: signed requests can be made at all.
    bool isComplete() const { return !appId.isEmpty() && !servicePublicKey.isEmpty() && !appPrivateKey.isEmpty(); }
};

struct Encryption {
    QString sign;
    QString aesKey;
    QString signedText;
};

struct EncryptionResult {
    Encryption value;
    QString error;  // empty on success
    bool ok() const { return error.isEmpty(); }
};

namespace net_encryption {

// 16 characters drawn uniformly from a-z, A-Z and 0-9.
QString randomString();
EncryptionResult encryption(qint64 timestampMs, const SigningKeys& keys);
// The signed query: appId, devId, aesKey and sign (each URI-component-encoded twice), timestamp.
QString signedQuery(const QString& appId, const QString& devId, const Encryption& encryption, qint64 timestampMs);

} // namespace net_encryption
