#include "manager/net/net_encryption.h"

#include "env/build_secrets.h"

#include <QRandomGenerator>
#include <QUrl>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <optional>

namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct CtxFree {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// A bare base64 body gets the PEM marker lines of its kind.
QByteArray asPem(const QByteArray& text, const char* kind)
{
    const QByteArray trimmed = text.trimmed();
    if (trimmed.startsWith("-----BEGIN"))
        return trimmed;
    return QByteArray("-----BEGIN ") + kind + "-----\n" + trimmed + "\n-----END " + kind + "-----\n";
}

Pkey readKey(const QByteArray& text, bool isPrivate)
{
    const QByteArray pem = asPem(text, isPrivate ? "PRIVATE KEY" : "PUBLIC KEY");
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    if (!bio)
        return nullptr;
    Pkey key(isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                       : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (key && EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA)
        return nullptr;
    return key;
}

// PKCS #1 v1.5 encryption in blocks of 117 bytes, ciphertexts joined, as base64.
std::optional<QString> encryptRsa(EVP_PKEY* key, const QString& text)
{
    const QByteArray plain = text.toUtf8();
    QByteArray cipher;
    for (qsizetype offset = 0; offset < plain.size(); offset += 117) {
        const QByteArray block = plain.mid(offset, 117);
        std::unique_ptr<EVP_PKEY_CTX, CtxFree> ctx(EVP_PKEY_CTX_new(key, nullptr));
        size_t length = 0;
        if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0
            || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0
            || EVP_PKEY_encrypt(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(block.constData()),
                                size_t(block.size())) <= 0)
            return std::nullopt;
        QByteArray out(qsizetype(length), '\0');
        if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length,
                             reinterpret_cast<const unsigned char*>(block.constData()), size_t(block.size()))
            <= 0)
            return std::nullopt;
        out.resize(qsizetype(length));
        cipher += out;
    }
    return QString::fromLatin1(cipher.toBase64());
}

std::optional<QString> signSha256(EVP_PKEY* key, const QString& text)
{
    const QByteArray data = text.toUtf8();
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* pctx = nullptr;
    size_t length = 0;
    if (!ctx || EVP_DigestSignInit(ctx.get(), &pctx, EVP_sha256(), nullptr, key) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) <= 0
        || EVP_DigestSign(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(data.constData()),
                          size_t(data.size())) <= 0)
        return std::nullopt;
    QByteArray signature(qsizetype(length), '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()))
        <= 0)
        return std::nullopt;
    signature.resize(qsizetype(length));
    return QString::fromLatin1(signature.toBase64());
}

QString twiceEncoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(QUrl::toPercentEncoding(text))));
}

} // namespace

SigningKeys SigningKeys::fromBuild()
{
    return {env::secrets::appId(), env::secrets::servicePublicKeyPem(), env::secrets::appPrivateKeyPem()};
}

namespace net_encryption {

QString randomString()
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString text;
    text.reserve(16);
    for (int i = 0; i < 16; ++i)
        text.append(QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(62)]));
    return text;
}

EncryptionResult encryption(qint64 timestampMs, const SigningKeys& keys)
{
    if (keys.appId.isEmpty() || keys.servicePublicKey.isEmpty() || keys.appPrivateKey.isEmpty())
        return {{}, QStringLiteral("request signing is not configured in this build")};
    const Pkey publicKey = readKey(keys.servicePublicKey, false);
    const Pkey privateKey = readKey(keys.appPrivateKey, true);
    if (!publicKey || !privateKey)
        return {{}, QStringLiteral("the signing keys of this build are not valid RSA keys")};

    const std::optional<QString> aesKey = encryptRsa(publicKey.get(), randomString());
    if (!aesKey)
        return {{}, QStringLiteral("encrypting the one-time key failed")};
    const QString signedText = QStringLiteral("appId") + keys.appId + QStringLiteral("timestamp")
                               + QString::number(timestampMs) + QStringLiteral("aesKey") + *aesKey;
    const std::optional<QString> sign = signSha256(privateKey.get(), signedText);
    if (!sign)
        return {{}, QStringLiteral("signing failed")};
    return {{*sign, *aesKey, signedText}, {}};
}

QString signedQuery(const QString& appId, const QString& devId, const Encryption& value, qint64 timestampMs)
{
    return QStringLiteral("appId=") + appId + QStringLiteral("&devId=") + devId + QStringLiteral("&aesKey=")
           + twiceEncoded(value.aesKey) + QStringLiteral("&sign=") + twiceEncoded(value.sign)
           + QStringLiteral("&timestamp=") + QString::number(timestampMs);
}

} // namespace net_encryption
