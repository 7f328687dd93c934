/*
 * Checks RSA encryption and signing against the openssl command line tool, so that a second
 * implementation has to agree with the results. The suite makes one 2048-bit key pair in a shared
 * temporary directory, and SetUp loads it into a new EncryptUtils for each test. Ciphertexts,
 * messages and signatures pass to openssl through files in that same directory, which later steps
 * overwrite. The tests need an openssl program that can be found through the search path.
 */
#include "tool/rsa/encrypt_utils.h"

#include "support/test_files.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the openssl tool; its standard output, or nothing when it failed.
std::optional<QByteArray> openssl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    // A tool that does not start, runs over 60 seconds, crashes or exits with a non-zero code
    // gives nothing. The signature test relies on this, since a failed verification is told by the
    // exit code.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// The base64 body of a PEM file without its marker lines.
QString bodyOf(const QByteArray& pem)
{
    QString text = QString::fromLatin1(pem);
    text.remove(QRegularExpression(QStringLiteral("-----[A-Z ]+-----")));
    // Line breaks first become single blanks and then vanish, which leaves the base64 text on one
    // line.
    return text.simplified().remove(QLatin1Char(' '));
}

class EncryptUtilsTest : public ::testing::Test {
protected:
    // Making an RSA key is slow, so one pair serves the whole suite.
    static void SetUpTestSuite()
    {
        keys = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", keyPath("private.pem")}));
        ASSERT_TRUE(openssl({"pkey", "-in", keyPath("private.pem"), "-pubout", "-out", keyPath("public.pem")}));
    }
    static void TearDownTestSuite()
    {
        // Deletes the directory with the private key when the suite ends instead of leaving that
        // to the destruction of static objects.
        keys.reset();
    }
    static QString keyPath(const char* name) { return keys->filePath(QString::fromLatin1(name)); }

    void SetUp() override
    {
        // An empty string means success, and any other text is the error. The public key comes
        // first, then the private one.
        ASSERT_EQ(utils.initRsaWithKeyString(bodyOf(readFile(keyPath("public.pem"))), bodyOf(readFile(keyPath("private.pem")))),
                  QString());
    }

    // Decrypts each 256-byte block with the private key through the openssl tool.
    QByteArray decrypt(const QString& base64)
    {
        const QByteArray cipher = QByteArray::fromBase64(base64.toLatin1());
        QByteArray plain;
        // An RSA block is as long as the key, 2048 bits or 256 bytes, and the ciphertext is such
        // blocks in a row, decrypted one by one and joined.
        for (qsizetype at = 0; at < cipher.size(); at += 256) {
            writeFile(keyPath("block.bin"), cipher.mid(at, 256));
            const auto block = openssl({"pkeyutl", "-decrypt", "-inkey", keyPath("private.pem"), "-pkeyopt",
                                        "rsa_padding_mode:pkcs1", "-in", keyPath("block.bin")});
            // No case expects this text, so a failed decryption also fails the comparison.
            if (!block)
                return "<decryption failed>";
            plain += *block;
        }
        return plain;
    }

    static std::unique_ptr<QTemporaryDir> keys;
    EncryptUtils utils;
};

std::unique_ptr<QTemporaryDir> EncryptUtilsTest::keys;

} // namespace

TEST_F(EncryptUtilsTest, EncryptsIn117ByteBlocks)
{
    // Blocks are cut by UTF-8 bytes, not by characters. Base64 turns each started group of 3 bytes
    // into 4 characters, so one block of 256 bytes gives 86 × 4 = 344 and two blocks give 171 × 4
    // = 684. Empty text gives no block at all.
    const struct {
        QString text;
        qsizetype base64Length;
    } cases[] = {
        {QStringLiteral("abcdefghijklmnop"), 344},
        {QString(117, QLatin1Char('a')), 344},
        {QString(118, QLatin1Char('a')), 684},  // two blocks: 512 bytes
        {QString(39, QChar(0x4E2D)), 344},      // 117 UTF-8 bytes
        {QString(40, QChar(0x4E2D)), 684},      // 120 UTF-8 bytes
        {QString(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        const RsaTextResult result = utils.encryptRsa(c.text);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(result.text.size(), c.base64Length);
        EXPECT_EQ(QByteArray::fromBase64(result.text.toLatin1()).size() % 256, 0);
        // The padding is random, so the ciphertext cannot be compared with a fixed value and has
        // to be decrypted.
        EXPECT_EQ(decrypt(result.text), c.text.toUtf8());
    }
}

TEST_F(EncryptUtilsTest, SignaturesAreDeterministicAndVerifyWithOpenssl)
{
    const QString message = QStringLiteral("appId=1&timestamp=1704067200&签名");
    const RsaTextResult first = utils.sign(message);
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    // The same message gives the same signature each time, and a single added character changes
    // it.
    EXPECT_EQ(utils.sign(message).text, first.text);
    EXPECT_NE(utils.sign(message + QLatin1Char('.')).text, first.text);

    writeFile(keyPath("message.txt"), message.toUtf8());
    writeFile(keyPath("signature.bin"), QByteArray::fromBase64(first.text.toLatin1()));
    // By default openssl checks a SHA-256 signature with PKCS #1 v1.5 padding, so this settles the
    // hash and the padding as well as the UTF-8 form of the message.
    const auto verified = openssl({"dgst", "-sha256", "-verify", keyPath("public.pem"), "-signature",
                                   keyPath("signature.bin"), keyPath("message.txt")});
    ASSERT_TRUE(verified);
    EXPECT_TRUE(verified->contains("Verified OK"));

    // The counter-check: with one byte added to the message, the unchanged signature must no
    // longer verify.
    writeFile(keyPath("message.txt"), message.toUtf8() + "x");
    EXPECT_FALSE(openssl({"dgst", "-sha256", "-verify", keyPath("public.pem"), "-signature", keyPath("signature.bin"),
                          keyPath("message.txt")}));
}

TEST_F(EncryptUtilsTest, BadKeysAreRefusedAndKeepTheOldTools)
{
    const QString publicBody = bodyOf(readFile(keyPath("public.pem")));
    const QString privateBody = bodyOf(readFile(keyPath("private.pem")));
    // Refused are a body that holds no key, an empty one, and a key of the other kind in either
    // direction.
    EXPECT_FALSE(EncryptUtils::parsePublicKeyFromString(QStringLiteral("bm90IGEga2V5")).ok());
    EXPECT_FALSE(EncryptUtils::parsePublicKeyFromString(QString()).ok());
    EXPECT_FALSE(EncryptUtils::parsePublicKeyFromString(privateBody).ok());
    EXPECT_FALSE(EncryptUtils::parsePrivateKeyFromString(publicBody).ok());
    EXPECT_TRUE(EncryptUtils::parsePrivateKeyFromString(privateBody).ok());

    const QString before = utils.sign(QStringLiteral("x")).text;
    // The public key is valid and only the private one is broken, yet neither may be taken over.
    // Signing is deterministic, so an equal signature shows that the old private key is still in
    // use.
    EXPECT_FALSE(utils.initRsaWithKeyString(publicBody, QStringLiteral("broken")).isEmpty());
    EXPECT_EQ(utils.sign(QStringLiteral("x")).text, before);

    // Without keys, both calls report an error in their result.
    const EncryptUtils unset;
    EXPECT_FALSE(unset.encryptRsa(QStringLiteral("x")).ok());
    EXPECT_FALSE(unset.sign(QStringLiteral("x")).ok());
}
