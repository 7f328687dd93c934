#pragma once
// The application's RSA tools for request signing: an encrypter with the service's public key
// (PKCS #1 v1.5, 117-byte blocks, base64) and a SHA-256 signer with the application's key.
#include <QByteArray>
#include <QString>

#include <memory>

struct evp_pkey_st;

class RsaKey {
public:
    RsaKey() = default;
    bool isNull() const { return !m_key; }
    evp_pkey_st* get() const { return m_key.get(); }
    static RsaKey adopt(evp_pkey_st* key);

private:
    std::shared_ptr<evp_pkey_st> m_key;
};

struct RsaKeyResult {
    RsaKey key;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

struct RsaTextResult {
    QString text;  // base64
    QString error;
    bool ok() const { return error.isEmpty(); }
};

class EncryptUtils {
public:
    // Both texts are bare base64 key bodies without marker lines. On failure the tools set up
    // before stay as they were. The error text, or the empty text.
    QString initRsaWithKeyString(const QString& publicKey, const QString& privateKey);

    static RsaKeyResult parsePublicKeyFromString(const QString& body);
    static RsaKeyResult parsePrivateKeyFromString(const QString& body);

    RsaTextResult encryptRsa(const QString& text) const;
    RsaTextResult sign(const QString& text) const;

private:
    RsaKey m_publicKey;
    RsaKey m_privateKey;
};

// The process-wide tools used by request signing.
EncryptUtils& encryptUtils();
