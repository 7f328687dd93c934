/*
 * Decrypts one AES entry of a zip archive and writes its plain content to a device. readEntry
 * finds the data behind the local header, derives the keys from password and salt, and then works
 * through the data in chunks: each is authenticated, decrypted in place, and passed to Output,
 * which inflates it if needed and holds it to the recorded size. The authentication code can only
 * be compared after the last chunk, so on an error `out` may already hold content, which the
 * caller has to discard.
 */
#include "tool/zip/winzip_aes_reader.h"

#include <QIODevice>
#include <QtEndian>

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <zlib.h>

#include <array>
#include <memory>

namespace WinZipAes {

namespace {

constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr int kIterations = 1000;
constexpr qsizetype kVerifierSize = 2;
constexpr qsizetype kAuthenticationSize = 10;
// Bounds the memory used per step, whatever the entry's size; it also sizes the inflate buffers on
// the stack.
constexpr qint64 kChunk = 64 * 1024;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct MacFree {
    void operator()(EVP_MAC* m) const { EVP_MAC_free(m); }
};
struct MacContextFree {
    void operator()(EVP_MAC_CTX* c) const { EVP_MAC_CTX_free(c); }
};

// AES in the counter mode of the format: a 16-byte little-endian counter from 1, encrypted and
// laid over the data.
class CounterMode {
public:
    bool init(const unsigned char* key, int keyLength)
    {
        // Single blocks are encrypted with ECB and the counter is kept by hand, because OpenSSL's
        // own CTR mode counts big-endian. Encryption serves for decrypting too, since laying the
        // same stream over the data twice restores it.
        const EVP_CIPHER* cipher = keyLength == 16 ? EVP_aes_128_ecb() : keyLength == 24 ? EVP_aes_192_ecb() : EVP_aes_256_ecb();
        m_context.reset(EVP_CIPHER_CTX_new());
        return m_context && EVP_EncryptInit_ex(m_context.get(), cipher, nullptr, key, nullptr) == 1
            && EVP_CIPHER_CTX_set_padding(m_context.get(), 0) == 1;
    }

    // Works in place and remembers its position, so chunks may have any size. After 20 bytes the
    // counter is 2 and m_used is 4, and the next call goes on from there.
    bool apply(char* data, qint64 size)
    {
        for (qint64 i = 0; i < size; ++i) {
            if (m_used == 16) {
                // Adds one with carry from the lowest byte: 255 becomes 0 and the next byte 1,
                // which is 256. The step comes before the encryption, so the first block uses 1.
                for (unsigned char& byte : m_counter) {
                    if (++byte != 0)
                        break;
                }
                int length = 0;
                if (EVP_EncryptUpdate(m_context.get(), m_stream.data(), &length, m_counter.data(), 16) != 1 || length != 16)
                    return false;
                m_used = 0;
            }
            data[i] = char(data[i] ^ m_stream[m_used++]);
        }
        return true;
    }

private:
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> m_context;
    std::array<unsigned char, 16> m_counter{};
    std::array<unsigned char, 16> m_stream{};
    // Starts as used up, so the first byte makes the first block of the stream.
    int m_used = 16;
};

// HMAC-SHA1 over the encrypted bytes. It gives 20 bytes, of which the format stores the first 10.
class Authenticator {
public:
    bool init(const unsigned char* key, size_t keyLength)
    {
        m_mac.reset(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
        m_context.reset(m_mac ? EVP_MAC_CTX_new(m_mac.get()) : nullptr);
        // A writable array, since the parameter takes a non-const pointer; length 0 lets OpenSSL
        // measure the string.
        char digest[] = "SHA1";
        const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_construct_end()};
        return m_context && EVP_MAC_init(m_context.get(), key, keyLength, params) == 1;
    }
    bool update(const char* data, qint64 size)
    {
        return EVP_MAC_update(m_context.get(), reinterpret_cast<const unsigned char*>(data), size_t(size)) == 1;
    }
    QByteArray final()
    {
        QByteArray code(EVP_MAX_MD_SIZE, Qt::Uninitialized);
        size_t length = 0;
        // The empty result on failure is caught by the caller's size check.
        if (EVP_MAC_final(m_context.get(), reinterpret_cast<unsigned char*>(code.data()), &length, size_t(code.size())) != 1)
            return {};
        code.truncate(qsizetype(length));
        return code;
    }

private:
    std::unique_ptr<EVP_MAC, MacFree> m_mac;
    std::unique_ptr<EVP_MAC_CTX, MacContextFree> m_context;
};

// The plain content after the decryption: stored, or raw deflate.
class Output {
public:
    Output(QIODevice& out, uint16_t method, uint64_t limit) : m_out(out), m_method(method), m_limit(limit)
    {
        // Negative window bits select raw deflate, without the zlib header and checksum, which is
        // how zip stores it.
        if (m_method == kDeflated)
            m_ready = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK;
        else
            m_ready = m_method == kStored;
    }
    ~Output()
    {
        // Only a stream that was set up may be torn down.
        if (m_method == kDeflated && m_ready)
            inflateEnd(&m_stream);
    }
    bool ready() const { return m_ready; }

    QString write(const char* data, qint64 size)
    {
        if (m_method == kStored)
            return push(data, size);
        // zlib declares its input pointer non-const but does not write through it.
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_stream.avail_in = uInt(size);
        char buffer[kChunk];
        // Ends once the input is taken, though inflate may still hold output; finish() collects
        // that. Input after the end of the stream is ignored.
        while (m_stream.avail_in > 0 && !m_finished) {
            m_stream.next_out = reinterpret_cast<Bytef*>(buffer);
            m_stream.avail_out = sizeof buffer;
            const int status = inflate(&m_stream, Z_NO_FLUSH);
            // Z_BUF_ERROR only means that no progress was possible for now, so it is no damage:
            // the next chunk may bring more input.
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                return QStringLiteral("Archive entry damaged (compressed data)");
            if (const QString error = push(buffer, qint64(sizeof buffer - m_stream.avail_out)); !error.isEmpty())
                return error;
            m_finished = status == Z_STREAM_END;
            if (status == Z_BUF_ERROR)
                break;
        }
        return {};
    }

    // To be called once, after the last write(). Drains what inflate still holds and then demands
    // exactly the recorded size.
    QString finish()
    {
        if (m_method == kDeflated) {
            char buffer[kChunk];
            while (!m_finished) {
                m_stream.next_in = nullptr;
                m_stream.avail_in = 0;
                m_stream.next_out = reinterpret_cast<Bytef*>(buffer);
                m_stream.avail_out = sizeof buffer;
                const int status = inflate(&m_stream, Z_FINISH);
                if (status != Z_STREAM_END && status != Z_OK && status != Z_BUF_ERROR)
                    return QStringLiteral("Archive entry damaged (compressed data)");
                if (const QString error = push(buffer, qint64(sizeof buffer - m_stream.avail_out)); !error.isEmpty())
                    return error;
                m_finished = status == Z_STREAM_END;
                // Room left in the buffer without the end of the stream means inflate ran dry; a
                // full buffer just calls for another round.
                if (!m_finished && m_stream.avail_out != 0)
                    return QStringLiteral("Archive entry truncated (compressed data)");
            }
        }
        if (m_written != m_limit)
            return QStringLiteral("Archive entry truncated");
        return {};
    }

private:
    QString push(const char* data, qint64 size)
    {
        // Counted before the write, so a piece that passes the limit does not reach the device at
        // all.
        m_written += uint64_t(size);
        // The sizes in the directory were checked against the limits; content must not exceed them.
        if (m_written > m_limit)
            return QStringLiteral("Archive entry larger than recorded");
        if (size > 0 && m_out.write(data, size) != size)
            return m_out.errorString();
        return {};
    }

    QIODevice& m_out;
    uint16_t m_method;
    uint64_t m_limit;
    z_stream m_stream{};
    bool m_ready = false;
    bool m_finished = false;
    uint64_t m_written = 0;
};

} // namespace

QString readEntry(QIODevice& archive, const ZipDirectory::Entry& entry, const QByteArray& password, QIODevice& out)
{
    if (entry.aesStrength < 1 || entry.aesStrength > 3)
        return QStringLiteral("Encryption method not supported");
    const int keyLength = 8 + 8 * entry.aesStrength;  // 16, 24, 32
    const qsizetype saltLength = 4 + 4 * entry.aesStrength;  // 8, 12, 16
    // For strength 3 this is 16 + 2 + 10 = 28 bytes around the content. An entry of just that size
    // has no content and skips the loop, yet its code is still checked.
    const int64_t overhead = saltLength + kVerifierSize + kAuthenticationSize;
    if (entry.compressedSize < uint64_t(overhead))
        return QStringLiteral("Archive entry damaged");
    int64_t remaining = int64_t(entry.compressedSize) - overhead;

    // The content follows the local header, whose name and extra field may differ from the directory's.
    if (!archive.seek(entry.localOffset))
        return archive.errorString();
    const QByteArray local = archive.read(30);
    if (local.size() != 30 || qFromLittleEndian<quint32>(local.constData()) != kLocalHeader)
        return QStringLiteral("Archive header missing");
    const int64_t dataAt = entry.localOffset + 30 + qFromLittleEndian<quint16>(local.constData() + 26)
        + qFromLittleEndian<quint16>(local.constData() + 28);
    if (dataAt > archive.size() || int64_t(entry.compressedSize) > archive.size() - dataAt || !archive.seek(dataAt))
        return QStringLiteral("Archive entry truncated");

    const QByteArray salt = archive.read(saltLength);
    const QByteArray verifier = archive.read(kVerifierSize);
    if (salt.size() != saltLength || verifier.size() != kVerifierSize)
        return QStringLiteral("Archive entry truncated");
    // Holds the cipher key, the authentication key and the verifier in that order: 32 + 32 + 2 =
    // 66 bytes for strength 3.
    QByteArray keys(2 * keyLength + kVerifierSize, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                               int(salt.size()), kIterations, int(keys.size()), reinterpret_cast<unsigned char*>(keys.data()))
        != 1)
        return QStringLiteral("Cannot derive the entry's key");
    // Two bytes let about one wrong password in 65536 through; the authentication code then
    // catches it.
    if (keys.right(kVerifierSize) != verifier)
        return QStringLiteral("Wrong password provided");

    const auto* key = reinterpret_cast<const unsigned char*>(keys.constData());
    CounterMode cipher;
    Authenticator authenticator;
    Output output(out, entry.aesMethod, entry.size);
    if (!cipher.init(key, keyLength) || !authenticator.init(key + keyLength, size_t(keyLength)))
        return QStringLiteral("Cannot set up the decryption");
    // Wiped once both contexts are set up. `key` points into this buffer, so it must not be used
    // below.
    OPENSSL_cleanse(keys.data(), size_t(keys.size()));
    if (!output.ready())
        return QStringLiteral("Compression method not supported");

    QByteArray buffer(kChunk, Qt::Uninitialized);
    while (remaining > 0) {
        // Stops at the content's end, so the authentication code is not decrypted as data.
        const qint64 read = archive.read(buffer.data(), std::min<int64_t>(remaining, kChunk));
        if (read <= 0)
            return QStringLiteral("Archive entry truncated");
        remaining -= read;
        // The order matters: the code covers the encrypted bytes, and apply() overwrites them.
        if (!authenticator.update(buffer.constData(), read) || !cipher.apply(buffer.data(), read))
            return QStringLiteral("Cannot decrypt the entry");
        if (const QString error = output.write(buffer.constData(), read); !error.isEmpty())
            return error;
    }
    // The loop has left the position right behind the content, where the code stands.
    const QByteArray stored = archive.read(kAuthenticationSize);
    const QByteArray computed = authenticator.final();
    // Compares in constant time, and only the first 10 of the computed 20 bytes.
    if (stored.size() != kAuthenticationSize || computed.size() < kAuthenticationSize
        || CRYPTO_memcmp(stored.constData(), computed.constData(), size_t(kAuthenticationSize)) != 0)
        return QStringLiteral("Archive entry damaged (authentication code)");
    // Comes after the code check, so altered data is reported as such and not as a wrong length.
    return output.finish();
}

} // namespace WinZipAes
