#pragma once
// Signing keys made once per test program (a fresh RSA pair and a fixed request key), so the
// fake service can check what the client signs without any real key in the repository; and
// reading back the pairs of a signed query.
#include "manager/net/net_encryption.h"

#include <QString>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <string>

inline QByteArray testPemOf(EVP_PKEY* key, bool isPrivate)
{
    BIO* bio = BIO_new(BIO_s_mem());
    if (isPrivate)
        PEM_write_bio_PKCS8PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    else
        PEM_write_bio_PUBKEY(bio, key);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    QByteArray pem(data, length);
    BIO_free(bio);
    return pem;
}

inline const SigningKeys& testSigningKeys()
{
    static const SigningKeys keys = [] {
        EVP_PKEY* key = EVP_RSA_gen(2048);
        SigningKeys made{QStringLiteral("0123456789abcdef0123456789abcdef"), testPemOf(key, false), testPemOf(key, true)};
        EVP_PKEY_free(key);
        return made;
    }();
    return keys;
}

// The value of one query pair as sent.
inline std::string queryValue(const std::string& query, const std::string& key)
{
    for (const QString& pair : QString::fromStdString(query).split(QLatin1Char('&'))) {
        if (pair.startsWith(QString::fromStdString(key) + QLatin1Char('=')))
            return pair.mid(qsizetype(key.size()) + 1).toStdString();
    }
    return {};
}
