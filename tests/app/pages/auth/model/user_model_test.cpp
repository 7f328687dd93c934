/*
 * Checks how user records are read from JSON, written back and shown as text. It also covers the
 * rule for a sole sign-in binding and the reading of a reply envelope that must carry a user.
 */
#include "pages/auth/model/user_model_ex.h"
#include "pages/auth/model/user_model_req.h"

#include <gtest/gtest.h>

TEST(UserModelTest, ReadsWithDefaultsAndRoundTrips)
{
    // The id is the one field this record lacks that must be there; the next record has only an id
    // and reads with defaults.
    EXPECT_FALSE(UserModel::fromJson(Json::parse(R"({"email":"a"})")).ok());
    auto u = UserModel::fromJson(Json::parse(R"({"id":12.0})"));
    ASSERT_TRUE(u.ok());
    EXPECT_EQ(u->id, 12);
    EXPECT_EQ(u->isSubscribe, 1);
    EXPECT_EQ(u->emailVerification, 0);
    EXPECT_EQ(u->verifyTime, std::nullopt);
    EXPECT_EQ(u->accessToken, QString());

    UserModel full = u.value();
    full.accessToken = QStringLiteral("tok-secret");
    full.verifyTime = QStringLiteral("t");
    full.googleId = QStringLiteral("g");
    const Json json = full.toJson();
    // Key order is part of the written form, with id first.
    EXPECT_EQ(json.begin().key(), "id");
    EXPECT_EQ(UserModel::fromJson(json).value(), full);
    // An unset verifyTime must come back unset, not as an empty text.
    EXPECT_TRUE(UserModel::fromJson(u->toJson())->verifyTime == std::nullopt);
}

TEST(UserModelTest, TextFormHidesTheToken)
{
    UserModel u;
    u.accessToken = QStringLiteral("tok-secret");
    EXPECT_FALSE(u.toString().contains(QStringLiteral("tok-secret")));
    EXPECT_TRUE(u.toString().startsWith(QStringLiteral("UserModel(id: 0")));
    // The envelope's text includes its user, so the token must stay hidden there too.
    UserModelReq req{0, QStringLiteral("ok"), u};
    EXPECT_FALSE(req.toString().contains(QStringLiteral("tok-secret")));
}

TEST(UserModelTest, OnlyOneBind)
{
    // Exactly one binding may be filled: Google alone is true, while Apple with Amazon, e-mail
    // with Apple, or none at all is false.
    const struct {
        const char* email;
        const char* apple;
        const char* google;
        const char* amazon;
        bool only;
    } cases[] = {{"a@b", "x", "", "", false}, {"", "", "g", "", true}, {"", "x", "", "y", false}, {"", "", "", "", false}};
    for (const auto& c : cases) {
        UserModel u;
        u.email = QString::fromUtf8(c.email);
        u.appleId = QString::fromUtf8(c.apple);
        u.googleId = QString::fromUtf8(c.google);
        u.amazonId = QString::fromUtf8(c.amazon);
        EXPECT_EQ(UserModelEx::isOnlyOneBind(u), c.only) << c.email << c.apple << c.google << c.amazon;
    }
}

TEST(UserModelTest, EnvelopeNeedsItsData)
{
    EXPECT_FALSE(userModelReqFromJson(QStringLiteral(R"({"ret":1,"msg":"","data":null})")).ok());
    // The reader does not judge the code: ret 1 with a user still reads.
    auto req = userModelReqFromJson(QStringLiteral(R"({"ret":1,"msg":"m","data":{"id":3}})"));
    ASSERT_TRUE(req.ok());
    EXPECT_EQ(req->data.id, 3);
}
