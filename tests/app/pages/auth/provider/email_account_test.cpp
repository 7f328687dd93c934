/*
 * Checks the email address pattern and the email account calls: login, register and logout. The
 * calls go through a fake service, and their effect is read in several places that have to agree:
 * the view model, the user database, the accessToken header, the toasts and the log. The calls
 * answer through callbacks, so a test queues the reply, starts the call and then waits for the
 * callback before it looks at anything.
 */
#include "auth_env.h"

#include "pages/auth/provider/email_account.h"
#include "pages/auth/provider/email_reg_exp.h"

namespace {

TEST(EmailRegExpTest, MatchesTheWholeText)
{
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"a.b+c-d@mail-host.example.co", true},
        {"x_%y@a..bc", true},
        {"A@B.CD", true},
        {"a@b.c", false},
        {"a@b.c1", false},
        {"a@b.cd\n", false},
        {"\na@b.cd", false},
        {" a@b.cd", false},
        {"a@b.cd ", false},
        {"a b@c.de", false},
        {"jö@b.cd", false},
        {"a@b.cd\nx@y.zz", false},
        {"@b.cd", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isAcceptableEmail(QString::fromUtf8(c.text)), c.ok) << c.text;
}

class EmailAccountTest : public ::testing::Test {
protected:
    AuthEnv env;
};

TEST_F(EmailAccountTest, LoginSignsInOrLeavesEverythingAsItWas)
{
    env.service.reply("/api/user/login", CannedReply::envelope(2004));
    // The outer optional tells whether the callback has run, the inner one whether it brought a
    // user. Without the outer one a failed login could not be told from one still under way.
    std::optional<std::optional<UserModel>> result;
    EmailAccount::userLogin(*env.vm(), "a@b.cd", "pw-123456", [&](std::optional<UserModel> u) { result = u; });
    ASSERT_TRUE(env.waitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(result->has_value());
    EXPECT_FALSE(env.vm()->hasLogin());
    // A refused login must leave nothing in the database either, or the next start would restore
    // it.
    EXPECT_FALSE(env.db.users().getUserModel().isSignedIn());
    EXPECT_EQ(env.toasts, QStringList{QStringLiteral("NetworkCode2004")});

    env.service.reply("/api/user/login", CannedReply::envelope(200, R"({"id":5,"email":"a@b.cd","accessToken":"tok-LOGIN-5"})"));
    // Emptied again, since otherwise the wait below would end at once on the result of the first
    // login.
    result.reset();
    EmailAccount::userLogin(*env.vm(), "a@b.cd", "pw-123456", [&](std::optional<UserModel> u) { result = u; });
    ASSERT_TRUE(env.waitFor([&] { return result.has_value(); }));
    ASSERT_TRUE(result->has_value());
    // Compared as text, so the order of the keys counts too.
    EXPECT_EQ(env.service.last().body, R"({"email":"a@b.cd","password":"pw-123456"})");
    EXPECT_EQ(env.vm()->model().accessToken, QStringLiteral("tok-LOGIN-5"));
    EXPECT_EQ(env.net.headers().value("accessToken"), QStringLiteral("tok-LOGIN-5"));
    EXPECT_EQ(env.db.users().getUserModel().id, 5);
    // Neither the token nor the password may appear in the log.
    EXPECT_FALSE(env.logMentions(QStringLiteral("tok-LOGIN-5")));
    EXPECT_FALSE(env.logMentions(QStringLiteral("pw-123456")));
}

TEST_F(EmailAccountTest, RegisterThenLogin)
{
    // The result tells whether the account was created, not whether the sign-in worked: in the
    // second row the login fails and the result is still true. A refused registration sends no
    // login, hence one request. The signed-in row has to stay last, because the user is not
    // cleaned between rows.
    struct Case {
        const char* name;
        int registerRet;
        int loginRet;
        bool result;
        size_t requests;
        bool signedIn;
    } cases[] = {
        {"refused address", 2001, 200, false, 1, false},
        {"created, sign-in fails", 200, 2004, true, 2, false},
        {"created and signed in", 200, 200, true, 2, true},
    };
    // The service keeps its requests across the rows, so this is the index of the current row's
    // first one. The rows send 1, 2 and 2 requests, and it goes 0, 1, 3.
    size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.service.reply("/api/user/register", CannedReply::envelope(c.registerRet));
        env.service.reply("/api/user/login",
                          CannedReply::envelope(c.loginRet, R"({"id":6,"email":"n@b.cd","accessToken":"tok-NEW"})"));
        std::optional<bool> result;
        EmailAccount::userRegister(*env.vm(), "n@b.cd", 0, "Nick", "pw-123456", [&](bool ok) { result = ok; });
        ASSERT_TRUE(env.waitFor([&] { return result.has_value(); }));
        EXPECT_EQ(*result, c.result);
        const auto requests = env.service.requests();
        EXPECT_EQ(requests.size() - before, c.requests);
        EXPECT_EQ(requests[before].body, R"({"email":"n@b.cd","password":"pw-123456","isSubscribe":0,"nickname":"Nick"})");
        if (c.requests == 2)
            EXPECT_EQ(requests[before + 1].path, "/api/user/login");
        before = requests.size();
        EXPECT_EQ(env.vm()->hasLogin(), c.signedIn);
    }
}

TEST_F(EmailAccountTest, LogoutSendsTheTokenThenSignsOutWhateverTheAnswer)
{
    for (int status : {200, 500}) {
        SCOPED_TRACE(status);
        // Signs in again, since the previous round ended signed out.
        env.vm()->updataModel(signedInUser());
        CannedReply reply = CannedReply::envelope(200);
        // This is the HTTP status; the code inside the envelope stays 200.
        reply.status = status;
        env.service.reply("/api/user/exitLogin", reply);
        bool done = false;
        EmailAccount::userLogout(*env.vm(), [&] { done = true; });
        // The user is still there until the answer comes. If the state were cleared first, the
        // request would go out without the token that is checked below.
        EXPECT_TRUE(env.vm()->hasLogin());
        ASSERT_TRUE(env.waitFor([&] { return done; }));
        EXPECT_EQ(env.service.last().header("accessToken"), "tok-STORED-1234");
        EXPECT_EQ(env.service.last().body, "{}");
        EXPECT_FALSE(env.vm()->hasLogin());
        EXPECT_EQ(env.db.users().getUserModel(), UserModel{});
        EXPECT_EQ(env.net.headers().value("accessToken"), QString());
    }
}

} // namespace
