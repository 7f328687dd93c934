/*
 * Checks the signing of service requests with real RSA keys and OpenSSL calls that do not go
 * through the code under test. Two key pairs are made once for the suite: the client gets the
 * service's public key and the app's private key, and the tests use the opposite halves to decrypt
 * the AES key and verify the signature. Further tests cover the random key text, keys without PEM
 * framing, unusable keys and the encoding of the final query.
 */
#include "manager/net/net_encryption.h"

#include <QRegularExpression>
#include <QUrl>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct KeyPair {
    QByteArray publicPem;
    QByteArray privatePem;
};

// BIO_get_mem_data hands out a pointer into the BIO's own buffer, so the bytes are copied here
// before the caller frees the BIO.
QByteArray bioText(BIO* bio)
{
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return QByteArray(data, length);
}

KeyPair generateKeyPair()
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    BIO* pub = BIO_new(BIO_s_mem());
    BIO* priv = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(pub, key);
    // The null cipher and password arguments write the private key unencrypted, so it can be read
    // back without a passphrase.
    PEM_write_bio_PKCS8PrivateKey(priv, key, nullptr, nullptr, 0, nullptr, nullptr);
    KeyPair pair{bioText(pub), bioText(priv)};
    BIO_free(pub);
    BIO_free(priv);
    EVP_PKEY_free(key);
    return pair;
}

// The caller owns the returned key and must free it. The result is null when the PEM does not
// parse.
EVP_PKEY* readPem(const QByteArray& pem, bool isPrivate)
{
    BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    EVP_PKEY* key = isPrivate ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr)
                              : PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}

// Verifies a base64 RSA signature with SHA-256 over the UTF-8 bytes of the text.
bool verifies(const QByteArray& publicPem, const QString& text, const QString& signatureBase64)
{
    EVP_PKEY* key = readPem(publicPem, false);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const QByteArray data = text.toUtf8();
    const QByteArray signature = QByteArray::fromBase64(signatureBase64.toLatin1());
    // Both calls are compared with 1 because OpenSSL reports a mismatch as 0 and some errors as
    // negative numbers, which would count as true.
    const bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1
                    && EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.constData()), size_t(signature.size()),
                                        reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()))
                           == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok;
}

// Returns the decrypted bytes, or an empty array when decryption fails.
QByteArray decrypt(const QByteArray& privatePem, const QString& base64)
{
    EVP_PKEY* key = readPem(privatePem, true);
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
    const QByteArray cipher = QByteArray::fromBase64(base64.toLatin1());
    QByteArray plain(512, '\0');
    // Goes in as the size of the buffer and comes back as the length of the plain text. A 2048-bit
    // key yields at most 256 bytes, so 512 is ample.
    size_t length = size_t(plain.size());
    EVP_PKEY_decrypt_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    const bool ok = EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(plain.data()), &length,
                                     reinterpret_cast<const unsigned char*>(cipher.constData()), size_t(cipher.size()))
                    == 1;
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok ? plain.left(qsizetype(length)) : QByteArray();
}

// The pairs are static because generating RSA keys is slow. Tests share them and must not change
// them; keys() returns a copy that a test may alter.
class NetEncryption : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        service = new KeyPair(generateKeyPair());
        app = new KeyPair(generateKeyPair());
    }
    static void TearDownTestSuite()
    {
        delete service;
        delete app;
    }
    SigningKeys keys() const { return {QStringLiteral("0123456789abcdef0123456789abcdef"), service->publicPem, app->privatePem}; }

    static inline KeyPair* service = nullptr;
    static inline KeyPair* app = nullptr;
};

TEST_F(NetEncryption, RandomStringIsSixteenCharactersOfTheAlphabet)
{
    const QRegularExpression form(QStringLiteral("^[a-zA-Z0-9]{16}$"));
    // With 62 possible characters in 16 places, two equal strings in a row would point to a
    // generator that repeats itself.
    EXPECT_NE(net_encryption::randomString(), net_encryption::randomString());
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(form.match(net_encryption::randomString()).hasMatch());
}

// Both calls use the same timestamp, so the differences between the results come from the fresh
// AES key. The last check pairs the first signature with the second text to show that a signature
// is bound to its own text.
TEST_F(NetEncryption, SignatureVerifiesOverTheSignedText)
{
    const qint64 timestamp = 1'700'000'123'456;
    const EncryptionResult first = net_encryption::encryption(timestamp, keys());
    const EncryptionResult second = net_encryption::encryption(timestamp, keys());
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    ASSERT_TRUE(second.ok());

    EXPECT_EQ(first.value.signedText, QStringLiteral("appId0123456789abcdef0123456789abcdeftimestamp1700000123456aesKey")
                                          + first.value.aesKey);
    EXPECT_NE(first.value.aesKey, second.value.aesKey);
    EXPECT_NE(first.value.sign, second.value.sign);
    EXPECT_TRUE(verifies(app->publicPem, first.value.signedText, first.value.sign));
    EXPECT_TRUE(verifies(app->publicPem, second.value.signedText, second.value.sign));
    EXPECT_FALSE(verifies(app->publicPem, second.value.signedText, first.value.sign));

    // One 256-byte block, holding a fresh 16-character key.
    EXPECT_EQ(first.value.aesKey.size(), 344);
    const QByteArray plain = decrypt(service->privatePem, first.value.aesKey);
    EXPECT_EQ(plain.size(), 16);
}

TEST_F(NetEncryption, BareBase64KeysAreAccepted)
{
    // Drops the BEGIN and END lines and joins the rest into a single line of base64.
    auto bare = [](const QByteArray& pem) {
        QList<QByteArray> lines = pem.trimmed().split('\n');
        lines.removeFirst();
        lines.removeLast();
        return lines.join();
    };
    SigningKeys k = keys();
    k.servicePublicKey = bare(k.servicePublicKey);
    k.appPrivateKey = bare(k.appPrivateKey);
    const EncryptionResult result = net_encryption::encryption(1, k);
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(verifies(app->publicPem, result.value.signedText, result.value.sign));
}

TEST_F(NetEncryption, MissingOrBrokenKeysAreErrors)
{
    SigningKeys none;
    EXPECT_FALSE(net_encryption::encryption(1, none).ok());
    SigningKeys broken = keys();
    // Only the private key is spoiled, so the error must come from the signing side while the
    // service key is still usable.
    broken.appPrivateKey = "not a key";
    EXPECT_FALSE(net_encryption::encryption(1, broken).ok());
}

TEST_F(NetEncryption, QueryCarriesValuesEncodedTwice)
{
    const Encryption value{QStringLiteral("a+b/c="), QStringLiteral("k+/="), {}};
    const QString query = net_encryption::signedQuery(QStringLiteral("id"), QStringLiteral("dev-1"), value, 42);
    // A plus sign becomes %2B in the first pass, and the second pass encodes its percent sign,
    // giving %252B.
    EXPECT_EQ(query, QStringLiteral("appId=id&devId=dev-1&aesKey=k%252B%252F%253D&sign=a%252Bb%252Fc%253D&timestamp=42"));
}

} // namespace
