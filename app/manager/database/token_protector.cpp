/*
 * Encrypts a token into a prefixed Base64 text and opens it again with one key shared by both
 * directions. The key comes from memory, else from its file, and is created only when protecting.
 * The binary part is nonce, ciphertext and tag in that order, and protect and unprotect must agree
 * on it.
 */
#include "manager/database/token_protector.h"

#include "common/log/llog.h"
#include "tool/file/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

// Tells the protected form apart: with another prefix here, texts already stored would be returned
// by unprotect as if they were plain tokens.
const QLatin1String kPrefix("qvtok1:");
constexpr int kKeySize = 32;
// 12 bytes is the default GCM nonce length in OpenSSL, so neither direction sets a length on the
// context.
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
// Binds the ciphertext to its use.
const char kAad[] = "accessToken";

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
const auto kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

hive::HiveError failure(const QString& message) { return hive::hiveError(hive::HiveError::Kind::Encode, message); }

} // namespace

TokenProtector::TokenProtector(QString keyFilePath)
    : m_keyFilePath(std::move(keyFilePath))
{
}

bool TokenProtector::isProtected(const QString& stored) { return stored.startsWith(kPrefix); }

// Without create, a missing or damaged file is an error, since a new key could not open a text
// that already exists. With create, a damaged file is replaced, and texts made under the former
// key no longer open.
hive::Result<QByteArray> TokenProtector::key(bool create) const
{
    // Held to the end, so two threads using this object cannot both create a key and leave one of
    // them with a key that the file no longer holds.
    const QMutexLocker locker(&m_keyLock);
    if (!m_key.isEmpty())
        return m_key;
    QFile file(m_keyFilePath);
    if (file.exists()) {
        if (file.permissions() & kOthers)
            file.setPermissions(kOwnerOnly);
        if (!file.open(QIODevice::ReadOnly))
            return failure(QStringLiteral("Cannot read the token key: %1").arg(file.errorString()));
        // Asks for one byte too many so that a longer file shows: 40 bytes on disk give 33 here,
        // 20 give 20, and neither equals 32.
        const QByteArray bytes = file.read(kKeySize + 1);
        if (bytes.size() == kKeySize) {
            m_key = bytes;
            return m_key;
        }
        if (!create)
            return failure(QStringLiteral("The token key file is damaged."));
    } else if (!create) {
        return failure(QStringLiteral("There is no token key."));
    }
    QByteArray fresh(kKeySize, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(fresh.data()), kKeySize) != 1)
        return failure(QStringLiteral("No random bytes for the token key."));
    QDir().mkpath(QFileInfo(m_keyFilePath).absolutePath());
    if (const std::optional<WholeFile::WriteError> error = WholeFile::write(m_keyFilePath, fresh, {kOwnerOnly}))
        return failure(QStringLiteral("Cannot write the token key: %1").arg(error->text()));
    // Remembered only after the write succeeded; otherwise tokens could be protected under a key
    // that is gone after a restart.
    m_key = fresh;
    return m_key;
}

hive::Result<QString> TokenProtector::protect(const QString& token) const
{
    if (token.isEmpty())
        return QString();
    const hive::Result<QByteArray> k = key(true);
    if (!k)
        return k.error();
    const QByteArray plain = token.toUtf8();
    // GCM ciphertext is as long as its input. A 40-byte token takes 12 + 40 + 16 = 68 bytes, which
    // is 92 Base64 characters, or 99 with the prefix.
    QByteArray out(kNonceSize + plain.size() + kTagSize, Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    auto* cipherText = nonce + kNonceSize;
    // A new nonce for each call: GCM breaks down when one repeats under the same key. The same
    // token therefore gives a different text each time.
    if (RAND_bytes(nonce, kNonceSize) != 1)
        return failure(QStringLiteral("No random bytes for the token nonce."));
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    int total = 0;
    // The order matters: the associated data goes in first, with no output buffer, and the tag
    // exists only after the final step. The first failing call stops the chain. sizeof kAad - 1
    // leaves out the closing zero.
    const bool ok = ctx
        && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char*>(k.value().constData()), nonce) == 1
        && EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(kAad), int(sizeof kAad - 1)) == 1
        && EVP_EncryptUpdate(ctx.get(), cipherText, &n, reinterpret_cast<const unsigned char*>(plain.constData()),
                             int(plain.size())) == 1
        && (total = n, EVP_EncryptFinal_ex(ctx.get(), cipherText + total, &n) == 1)
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, cipherText + plain.size()) == 1;
    if (!ok)
        return failure(QStringLiteral("The token could not be protected."));
    return kPrefix + QString::fromLatin1(out.toBase64());
}

QString TokenProtector::unprotect(const QString& stored) const
{
    if (!isProtected(stored))
        return stored;
    const QByteArray raw = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    const hive::Result<QByteArray> k = key(false);
    // Anything under 28 bytes cannot hold a nonce and a tag, and would make the size below
    // negative.
    if (!k || raw.size() < kNonceSize + kTagSize) {
        llog().e(QStringLiteral("The stored sign-in cannot be opened: %1").arg(k ? QStringLiteral("damaged") : k.error().message));
        return QString();
    }
    const auto* nonce = reinterpret_cast<const unsigned char*>(raw.constData());
    const auto* cipherText = nonce + kNonceSize;
    const int size = int(raw.size()) - kNonceSize - kTagSize;
    QByteArray plain(size, Qt::Uninitialized);
    QByteArray tag = raw.right(kTagSize);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    // The tag must be set before the final step, which compares it; until that succeeds the bytes
    // in plain are unverified and must not be used.
    const bool ok = ctx
        && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char*>(k.value().constData()), nonce) == 1
        && EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(kAad), int(sizeof kAad - 1)) == 1
        && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &n, cipherText, size) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1
        && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + n, &n) == 1;
    if (!ok) {
        llog().e(QStringLiteral("The stored sign-in cannot be opened: it does not check"));
        return QString();
    }
    return QString::fromUtf8(plain);
}
