/*
 * Turns bare base64 key bodies into shared OpenSSL keys and uses them to encrypt or sign UTF-8
 * text, with base64 as the outcome. Both kinds of key pass through one parser that first rebuilds
 * the PEM text. initRsaWithKeyString has to succeed before encryptRsa or sign can work; until then
 * they return an error. Failures travel as text in the result, with OpenSSL's own reason added
 * where it gave one.
 */
#include "tool/rsa/encrypt_utils.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace {

// PKCS #1 v1.5 padding takes at least 11 bytes, so 117 is the most a 1024-bit key (128 bytes) can
// encrypt at once. Longer keys accept this size too; a shorter key makes the encryption fail.
constexpr int kBlockSize = 117;

QString opensslError(const char* what)
{
    // Takes the oldest queued error, then empties the thread's queue so that leftovers cannot turn
    // up in a later message.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    char text[256] = {};
    if (code)
        ERR_error_string_n(code, text, sizeof text);
    return QString::fromLatin1(what) + (code ? QStringLiteral(": ") + QString::fromLatin1(text) : QString());
}

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using Context = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX, EVP_MD_CTX_free>>;

QByteArray pemOf(const QString& body, const char* label)
{
    return QByteArray("-----BEGIN ") + label + "-----\n" + body.trimmed().toLatin1() + "\n-----END " + label + "-----\n";
}

RsaKeyResult parseKey(const QString& body, const char* label, bool isPrivate)
{
    // The memory BIO reads these bytes in place without a copy, so `pem` has to outlive `bio`.
    const QByteArray pem = pemOf(body, label);
    Bio bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    EVP_PKEY* key = isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                              : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    // Ownership is taken before the type check, so a key of another type is freed on the early
    // return.
    RsaKey parsed = RsaKey::adopt(key);
    if (parsed.isNull())
        return {{}, opensslError(isPrivate ? "Not an RSA private key" : "Not an RSA public key")};
    // The PEM labels are not specific to RSA: an elliptic-curve key, for example, parses as well
    // and is turned away here.
    if (EVP_PKEY_get_base_id(parsed.get()) != EVP_PKEY_RSA)
        return {{}, QString::fromLatin1(isPrivate ? "Not an RSA private key" : "Not an RSA public key")};
    return {parsed, {}};
}

} // namespace

// Takes ownership of `key`; the last copy of the RsaKey frees it. Null gives a null RsaKey.
RsaKey RsaKey::adopt(evp_pkey_st* key)
{
    RsaKey result;
    if (key)
        result.m_key.reset(key, EVP_PKEY_free);
    return result;
}

QString EncryptUtils::initRsaWithKeyString(const QString& publicKey, const QString& privateKey)
{
    const RsaKeyResult parsedPublic = parsePublicKeyFromString(publicKey);
    if (!parsedPublic.ok())
        return parsedPublic.error;
    const RsaKeyResult parsedPrivate = parsePrivateKeyFromString(privateKey);
    if (!parsedPrivate.ok())
        return parsedPrivate.error;
    // Stored only after both have parsed, so a bad private key cannot leave a new public key
    // beside an old private one.
    m_publicKey = parsedPublic.key;
    m_privateKey = parsedPrivate.key;
    return {};
}

RsaKeyResult EncryptUtils::parsePublicKeyFromString(const QString& body)
{
    return parseKey(body, "PUBLIC KEY", false);
}

RsaKeyResult EncryptUtils::parsePrivateKeyFromString(const QString& body)
{
    return parseKey(body, "PRIVATE KEY", true);
}

RsaTextResult EncryptUtils::encryptRsa(const QString& text) const
{
    if (m_publicKey.isNull())
        return {{}, QStringLiteral("RSA keys are not set up")};
    const QByteArray plain = text.toUtf8();
    QByteArray cipher;
    // With a 1024-bit key, 200 bytes become blocks of 117 and 83, each 128 bytes once encrypted,
    // so 256 bytes go into the base64. Empty text runs no block and gives empty text without an
    // error.
    for (qsizetype at = 0; at < plain.size(); at += kBlockSize) {
        // The cut is made on bytes and may split a UTF-8 character, so the blocks must be joined
        // before decoding.
        const QByteArray block = plain.mid(at, kBlockSize);
        Context context(EVP_PKEY_CTX_new(m_publicKey.get(), nullptr));
        size_t size = 0;
        // The call with a null output only asks for the buffer size; the second call encrypts and
        // sets the real length.
        if (!context || EVP_PKEY_encrypt_init(context.get()) <= 0
            || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0
            || EVP_PKEY_encrypt(context.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(block.constData()),
                                size_t(block.size())) <= 0)
            return {{}, opensslError("RSA encryption failed")};
        QByteArray out(qsizetype(size), Qt::Uninitialized);
        if (EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char*>(out.data()), &size,
                             reinterpret_cast<const unsigned char*>(block.constData()), size_t(block.size())) <= 0)
            return {{}, opensslError("RSA encryption failed")};
        cipher += out.left(qsizetype(size));
    }
    return {QString::fromLatin1(cipher.toBase64()), {}};
}

RsaTextResult EncryptUtils::sign(const QString& text) const
{
    if (m_privateKey.isNull())
        return {{}, QStringLiteral("RSA keys are not set up")};
    const QByteArray message = text.toUtf8();
    DigestContext context(EVP_MD_CTX_new());
    EVP_PKEY_CTX* keyContext = nullptr;
    size_t size = 0;
    // `keyContext` belongs to the digest context and must not be freed here. As with encryption,
    // the null output asks for the size first.
    if (!context || EVP_DigestSignInit(context.get(), &keyContext, EVP_sha256(), nullptr, m_privateKey.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) <= 0
        || EVP_DigestSign(context.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(message.constData()),
                          size_t(message.size())) <= 0)
        return {{}, opensslError("RSA signing failed")};
    QByteArray signature(qsizetype(size), Qt::Uninitialized);
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size())) <= 0)
        return {{}, opensslError("RSA signing failed")};
    return {QString::fromLatin1(signature.left(qsizetype(size)).toBase64()), {}};
}

EncryptUtils& encryptUtils()
{
    static EncryptUtils instance;
    return instance;
}
