/*
 * Checks how a signed-in user is stored, above all its access token. Writing a token protects it
 * with a key kept in token.key in the test folder, and reading opens it again with the same key.
 * The tests cover the key file's size and permissions, the empty token, older records with a clear
 * token, and a key that does not match.
 */
#include "adapter_test_support.h"

#include "pages/auth/model/user_model.h"

#include <QFile>

using hive::HiveValue;

namespace {

UserModel signedIn()
{
    UserModel u;
    u.id = 42;
    u.email = QStringLiteral("a@b.c");
    u.nickname = QStringLiteral("Ann");
    u.accessToken = QStringLiteral("secret-token-123");
    u.avatar = QStringLiteral("https://x/a.png");
    u.emailVerification = 1;
    u.isSubscribe = 0;
    u.language = QStringLiteral("en");
    u.systemLanguage = QStringLiteral("de");
    u.sub = QStringLiteral("s");
    u.uuid = QStringLiteral("u");
    u.amazonId = QStringLiteral("am");
    u.appleId = QStringLiteral("ap");
    u.facebookId = QStringLiteral("fb");
    u.googleId = QStringLiteral("go");
    u.verifyTime = QStringLiteral("2024");
    u.setCountryId = 5;
    u.isDesigner = 1;
    return u;
}

} // namespace

using UserModelAdapterTest = AdapterFixture;

TEST_F(UserModelAdapterTest, RoundTripsWithoutTheTokenInTheClear)
{
    const UserModel u = signedIn();
    const QByteArray bytes = write(u);
    EXPECT_FALSE(bytes.contains("secret-token-123"));
    EXPECT_EQ(roundTrip(u), u);
    UserModel noTime = u;
    noTime.verifyTime.reset();
    // An absent verifyTime stays absent; it does not turn into an empty text.
    EXPECT_EQ(roundTrip(noTime), noTime);

    QFile key(dir.path() + QStringLiteral("/token.key"));
    // The write above needed a key and so created this file. It holds 32 bytes, and neither the
    // group nor others may read or write it.
    EXPECT_EQ(key.size(), 32);
    EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(UserModelAdapterTest, EmptyTokenIsAnEmptyText)
{
    UserModel u;
    u.id = 1;
    const QByteArray bytes = write(u);
    // Index 24, then an empty text.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("180400000000")));
    EXPECT_EQ(roundTrip(u), u);
    // An empty token needs no protection, so neither the write nor the round trip creates a key
    // file.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/token.key")));
}

TEST_F(UserModelAdapterTest, OldRecordsReadTheirClearTokenAndDefaults)
{
    auto u = read<UserModel>(body(33, {{21, 12.0}, {24, "clear-token"}}));
    ASSERT_TRUE(u);
    // The id was stored as the real 12.0 and still reads as the integer 12. Fields absent from the
    // body take defaults, which for isSubscribe is 1 and not 0.
    EXPECT_EQ(u->id, 12);
    EXPECT_EQ(u->accessToken, QStringLiteral("clear-token"));
    EXPECT_EQ(u->isSubscribe, 1);
    EXPECT_EQ(u->verifyTime, std::nullopt);
    // Written again, it is protected.
    EXPECT_FALSE(write(*u).contains("clear-token"));
    EXPECT_FALSE(read<UserModel>(body(33, {})));
}

TEST_F(UserModelAdapterTest, ProtectedTokenThatDoesNotCheckSignsOut)
{
    const QByteArray bytes = write(signedIn());
    auto stored = hive::decodeValueBytes(bytes, registry);
    // Decoding with the matching registry first shows that the bytes are sound, so the lost token
    // below can only come from the other key.
    ASSERT_TRUE(stored.ok());
    // Another key (another installation's key file): the token cannot be opened.
    QFile::remove(dir.path() + QStringLiteral("/token.key"));
    // A registry accepts the adapters once, so the second protector needs a fresh one.
    hive::TypeRegistry other;
    ASSERT_TRUE(registerAdapters(other, std::make_shared<TokenProtector>(dir.path() + QStringLiteral("/other.key"))).ok());
    auto back = hive::decodeValueBytes(bytes, other);
    ASSERT_TRUE(back.ok());
    // A token that cannot be opened does not fail the record: it reads as empty and the remaining
    // data, such as id 42, survives.
    EXPECT_EQ(back.value().recordAs<UserModel>()->accessToken, QString());
    EXPECT_EQ(back.value().recordAs<UserModel>()->id, 42);
}
