/*
 * Checks that TokenProtector turns a token into marked text that can be opened again only with the
 * same key file, and that it looks after that file. Text that cannot be opened reads as an empty
 * token, which means signed out, while a failure to protect is returned as an error. Several tests
 * make a second protector on the same path to stand for the next start of the program.
 */
#include "manager/database/token_protector.h"

#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// On Unix, Qt also reports the current user's own bits, which repeat the owner's here. They are
// masked out so that the comparison sees owner, group and others only.
const QFile::Permissions kAllButUser = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
    | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
}

class TokenProtectorTest : public ::testing::Test {
protected:
    QString keyPath() const { return dir.path() + QStringLiteral("/token.key"); }
    QTemporaryDir dir;
};

TEST_F(TokenProtectorTest, ProtectsAndOpens)
{
    TokenProtector protector(keyPath());
    // The letters outside ASCII show that the text encoding survives the round trip.
    const QString token = QStringLiteral("eyJhbGciOi.token-ÄÖ");
    const auto first = protector.protect(token);
    const auto second = protector.protect(token);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_TRUE(TokenProtector::isProtected(first.value()));
    EXPECT_FALSE(first.value().contains(QStringLiteral("token")));
    EXPECT_NE(first.value(), second.value()); // a fresh nonce each time
    EXPECT_EQ(protector.unprotect(first.value()), token);
    // A new protector on the same key file (the next start) opens it too.
    EXPECT_EQ(TokenProtector(keyPath()).unprotect(second.value()), token);
    // An empty token stays empty instead of becoming marked text.
    EXPECT_EQ(protector.protect(QString()).value(), QString());
    EXPECT_EQ(QFile(keyPath()).permissions() & kAllButUser, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(TokenProtectorTest, ClearTextPassesAndDamageSignsOut)
{
    TokenProtector protector(keyPath());
    // Text without the mark is taken as a token stored in clear and returned as it is.
    EXPECT_EQ(protector.unprotect(QStringLiteral("plain-token")), QStringLiteral("plain-token"));
    const QString stored = protector.protect(QStringLiteral("abc")).value();
    QString changed = stored;
    const qsizetype at = QStringLiteral("qvtok1:").size() + 20; // inside the ciphertext and tag
    // The swap must change the character whatever it was: an A becomes B, anything else becomes A.
    changed[at] = changed[at] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_EQ(protector.unprotect(changed), QString());
    EXPECT_EQ(protector.unprotect(QStringLiteral("qvtok1:")), QString());
    EXPECT_EQ(TokenProtector(dir.path() + QStringLiteral("/missing.key")).unprotect(stored), QString());
}

TEST_F(TokenProtectorTest, KeyFileReadableByOthersIsNarrowed)
{
    {
        TokenProtector protector(keyPath());
        ASSERT_TRUE(protector.protect(QStringLiteral("x")).ok());
    }
    // Opens the file to group and others; the next protect() has to take that back.
    QFile(keyPath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    TokenProtector again(keyPath());
    ASSERT_TRUE(again.protect(QStringLiteral("y")).ok());
    EXPECT_EQ(QFile(keyPath()).permissions() & kAllButUser, QFile::ReadOwner | QFile::WriteOwner);
}

// A sign-in on a full disk: the key cannot be kept, and the protector says so instead of leaving
// an empty key file that would sign the user out at the next start; with room again it works.
TEST_F(TokenProtectorTest, AFullDiskLeavesNoEmptyKeyAndSaysSo)
{
    // With 0 not even the first byte fits; with 16 the file can be started but not finished, so a
    // partial key must be removed too.
    for (const qint64 bound : {qint64(0), qint64(16)}) {
        SCOPED_TRACE(bound);
        TokenProtector protector(keyPath());
        hive::Result<QString> protectedToken = QString();
        {
            // The bound ends with this block, so the checks below run without it.
            const FileSizeBound full(bound);
            protectedToken = protector.protect(QStringLiteral("token"));
        }
        ASSERT_FALSE(protectedToken.ok());
        EXPECT_TRUE(protectedToken.error().message.contains(QStringLiteral("The disk is full")))
            << protectedToken.error().message.toStdString();
        EXPECT_FALSE(QFile::exists(keyPath()));
        // Hidden files are listed as well, so a leftover under another name would be noticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }
    TokenProtector protector(keyPath());
    const auto stored = protector.protect(QStringLiteral("token"));
    ASSERT_TRUE(stored.ok());
    // Opening with a new protector proves that the key reached the disk whole and was not just
    // held in memory.
    EXPECT_EQ(TokenProtector(keyPath()).unprotect(stored.value()), QStringLiteral("token"));
}
