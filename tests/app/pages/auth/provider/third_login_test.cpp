/*
 * Walks sign-in and binding through Apple, Facebook and Amazon without a real browser or network.
 * A sign-in opens the provider's authorization page with a random state, polls the service until
 * that state has a code, trades the code for a token at the provider, and hands the token to the
 * service. Two fake servers record the requests, env.opened collects the pages, and the polling
 * runs on a clock the tests advance. Replies have to be queued before the clock moves past the
 * poll that will fetch them.
 */
#include "auth_env.h"

#include "pages/auth/provider/oauth_token_request.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The form fields of a request body, in their order, decoded.
Fields formFields(const std::string& body)
{
    Fields fields;
    for (const QString& pair : QString::fromStdString(body).split(QLatin1Char('&'))) {
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        // Takes what follows the first equals sign, so a value that holds another one stays whole.
        // Percent escapes are decoded, but a plus sign stays a plus.
        const QString value = QUrl::fromPercentEncoding(pair.section(QLatin1Char('='), 1).toUtf8());
        fields.emplace_back(key.toStdString(), value.toStdString());
    }
    return fields;
}

std::vector<std::string> queryKeys(const QUrl& url)
{
    std::vector<std::string> keys;
    // QUrlQuery keeps the order of the address, which the expected key lists rely on.
    for (const auto& [key, value] : QUrlQuery(url).queryItems())
        keys.push_back(key.toStdString());
    return keys;
}

// What differs from one provider to the next, as the tests expect to find it on the wire.
struct Provider {
    const char* name;
    ThirdPartyType type;
    const char* authorizePath;
    // In the order of the address, which is compared as well.
    std::vector<std::string> authorizeKeys;
    const char* scope;
    const char* redirectPath;
    const char* tokenPath;
    const char* clientId;
    const char* clientSecret;
    // Whether the token request ends with a grant_type field; Facebook's does not.
    bool grantType;
    // The field of the provider's reply that holds the token to pass on: id_token for Apple,
    // access_token for the other two.
    const char* tokenKey;
    const char* loginPath;
    const char* bindPath;
};

// Apple's row is the odd one: it has response_mode, a redirect path of its own and a scope with a
// space in it, which shows whether the address is encoded.
const Provider kProviders[] = {
    {"apple", ThirdPartyType::apple, "/auth/authorize",
     {"client_id", "response_type", "response_mode", "redirect_uri", "state", "scope"}, "email name",
     "/api/user/loginCallbackForPost", "/auth/token", "apple.client", "apple-secret-jwt", true, "id_token",
     "/api/user/loginByAppleJwt", "/api/user/bindByAppleJwt"},
    {"facebook", ThirdPartyType::facebook, "/v23.0/dialog/oauth", {"client_id", "redirect_uri", "scope", "state"},
     "email", "/api/user/loginCallback", "/v23.0/oauth/access_token", "fb-client", "fb0123456789abcdef0123456789abcd",
     false, "access_token", "/api/user/loginByFacebook", "/api/user/bindByFacebook"},
    {"amazon", ThirdPartyType::amazon, "/ap/oa", {"client_id", "response_type", "redirect_uri", "state", "scope"},
     "profile", "/api/user/loginCallback", "/auth/o2/token", "amzn1.client", "amzn1.secret.0123", true, "access_token",
     "/api/user/loginByAmazon", "/api/user/bindByAmazon"},
};

class ThirdLoginTest : public ::testing::Test {
protected:
    // Advances one polling interval and waits for that poll's reply.
    void poll()
    {
        // Read before the clock moves, because advancing it is what sends the poll.
        const size_t before = env.service.requestCount();
        env.clock.advance(ThirdLogin::kPollIntervalMs);
        ASSERT_TRUE(env.settle(env.service, before + 1));
    }

    // The data is raw JSON. The text null stands for a state that has no code yet.
    void replyCode(const std::string& data)
    {
        env.service.reply("/api/user/getLoginCode", CannedReply::envelope(200, data));
    }

    // The requests the service saw at `path`.
    std::vector<RecordedRequest> at(FakeService& server, const std::string& path)
    {
        // The list goes back to the start of the test. Token and login paths differ per provider,
        // so one entry is expected there; the polling path is shared, so callers look at its last
        // entry.
        std::vector<RecordedRequest> found;
        for (const RecordedRequest& r : server.requests())
            if (r.path == path)
                found.push_back(r);
        return found;
    }

    AuthEnv env;
};

TEST_F(ThirdLoginTest, SignInThroughEachProvider)
{
    for (const Provider& p : kProviders) {
        SCOPED_TRACE(p.name);
        // The previous provider left a user signed in.
        env.vm()->cleanUser();
        env.opened.clear();
        // The counts run on across the providers, so the checks below work with differences from
        // these two.
        const size_t servicesBefore = env.service.requestCount();
        const size_t providerBefore = env.provider.requestCount();
        replyCode("null");
        // For Apple this gives {"id_token":"tok-PROVIDER-apple","token_type":"bearer"}.
        env.provider.reply(p.tokenPath, {200, std::string(R"({")") + p.tokenKey + R"(":"tok-PROVIDER-)" + p.name +
                                                  R"(","token_type":"bearer"})"});
        env.service.reply(p.loginPath, CannedReply::envelope(200, R"({"id":11,"accessToken":"tok-USER-11"})"));

        std::optional<ThirdLoginResult> result;
        // Kept here so that the test can ask below whether polling has stopped.
        auto loop = ThirdLogin::makePollingTask();
        ThirdLogin::thirdLogin(*env.vm(), loop, p.type, [&](ThirdLoginResult r) { result = r; });

        // The authorization page, its parameters in order and the state percent-encoded.
        ASSERT_EQ(env.opened.size(), 1);
        const QUrl page(env.opened[0]);
        EXPECT_EQ(page.path().toStdString(), p.authorizePath);
        EXPECT_EQ(page.host(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(queryKeys(page), p.authorizeKeys);
        const QUrlQuery query(page);
        EXPECT_EQ(query.queryItemValue("client_id").toStdString(), p.clientId);
        EXPECT_EQ(query.queryItemValue("scope", QUrl::FullyDecoded).toStdString(), p.scope);
        // The provider sends the browser back to the service, not to the app, which is why the app
        // has to poll for the code.
        const QString redirect = QString::fromStdString(env.service.baseUrl()) + QLatin1String(p.redirectPath);
        EXPECT_EQ(query.queryItemValue("redirect_uri", QUrl::FullyDecoded), redirect);
        const QString state = query.queryItemValue("state", QUrl::FullyDecoded);
        // A random UUID in lower case comes first: the 4 opening the third group is its version,
        // and 8, 9, a or b opens the fourth. It takes 36 characters and a bar follows.
        EXPECT_TRUE(QRegularExpression(QStringLiteral(
            "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\|")).match(state).hasMatch())
            << state.toStdString();
        // After the UUID comes the language between two bars, as in "<uuid>|en|".
        EXPECT_TRUE(state.endsWith(QLatin1Char('|') + env.net.headerLang() + QLatin1Char('|')));
        // The raw text is checked here, because the decoded values read above would look the same
        // with or without the encoding.
        const QString built = ThirdLogin::authorizationAddress(p.type, ThirdLogin::oauthModel(p.type, env.net), state);
        EXPECT_TRUE(built.contains(QStringLiteral("state=") + state.left(36) + QStringLiteral("%7C")));
        EXPECT_FALSE(built.contains(QLatin1Char(' ')));

        // Polls every 2 s until a reply brings data; nothing before the first interval.
        env.clock.advance(ThirdLogin::kPollIntervalMs - 1);
        // Gives a request sent too early the chance to arrive, so that the count would show it.
        QCoreApplication::processEvents();
        EXPECT_EQ(env.service.requestCount(), servicesBefore);
        env.clock.advance(1);
        ASSERT_TRUE(env.settle(env.service, servicesBefore + 1));
        // The first two polls are answered with null and must not end the attempt; the third one
        // brings the code.
        poll();
        replyCode(R"({"state":"s","code":"CODE-)" + std::string(p.name) + R"(","error":""})");
        poll();
        ASSERT_TRUE(env.waitFor([&] { return result.has_value(); }));
        const auto polls = at(env.service, "/api/user/getLoginCode");
        ASSERT_GE(polls.size(), 3u);
        // The polls must ask for the very state the page was opened with, or the code would never
        // be matched to this attempt.
        EXPECT_EQ(QUrl::fromPercentEncoding(QByteArray::fromStdString(polls.back().query)),
                  QStringLiteral("state=") + state);
        EXPECT_FALSE(loop->running());

        // The token request: plain form fields, no service headers.
        const auto tokens = at(env.provider, p.tokenPath);
        ASSERT_EQ(tokens.size(), 1u);
        // OAuth wants the same redirect_uri here as on the authorization page, so the value taken
        // from there is used. The order of the fields is compared too.
        Fields want{{"code", std::string("CODE-") + p.name}, {"client_id", p.clientId},
                    {"client_secret", p.clientSecret}, {"redirect_uri", redirect.toStdString()}};
        if (p.grantType)
            want.emplace_back("grant_type", "authorization_code");
        EXPECT_EQ(formFields(tokens[0].body), want);
        EXPECT_EQ(tokens[0].header("Content-Type"), "application/x-www-form-urlencoded");
        // The user's token belongs to the service and must not travel to the provider.
        EXPECT_FALSE(tokens[0].hasHeader("accessToken"));
        EXPECT_EQ(env.provider.requestCount(), providerBefore + 1);

        // The service sign-in with the provider token; the user is signed in.
        const auto logins = at(env.service, p.loginPath);
        ASSERT_EQ(logins.size(), 1u);
        EXPECT_EQ(logins[0].body, std::string(R"({"token":"tok-PROVIDER-)") + p.name + R"("})");
        ASSERT_TRUE(result->user.has_value());
        EXPECT_EQ(result->failure, ThirdLoginFailure::none);
        EXPECT_EQ(env.vm()->model().accessToken, QStringLiteral("tok-USER-11"));

        // Provider token, code, client secret and user token must all stay out of the log.
        for (const QString& secret : {QStringLiteral("tok-PROVIDER-") + p.name, QStringLiteral("CODE-") + p.name,
                                      QString::fromLatin1(p.clientSecret), QStringLiteral("tok-USER-11")})
            EXPECT_FALSE(env.logMentions(secret)) << secret.toStdString();
        EXPECT_TRUE(env.toasts.isEmpty());
    }
}

// The rows build on each other. The first one binds fb-account-1, and the two failing ones must
// leave that id in place, so their expected value depends on the first row having run.
TEST_F(ThirdLoginTest, BindingSendsTheTokenWithTheUsersHeader)
{
    env.vm()->updataModel(signedInUser());
    struct Case {
        const char* name;
        CannedReply reply;
        QString facebookId;
        ThirdLoginFailure failure;
    } cases[] = {
        {"bound", CannedReply::envelope(200, R"("fb-account-1")"), "fb-account-1", ThirdLoginFailure::none},
        {"already bound elsewhere", CannedReply::envelope(2021), "fb-account-1", ThirdLoginFailure::alreadyBound},
        {"refused", CannedReply::envelope(2009), "fb-account-1", ThirdLoginFailure::serviceRefused},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.toasts.clear();
        replyCode(R"({"code":"CODE-bind"})");
        env.provider.reply("/v23.0/oauth/access_token", {200, R"({"access_token":"tok-FB"})"});
        env.service.reply("/api/user/bindByFacebook", c.reply);
        std::optional<ThirdLoginResult> result;
        // The task is passed as a temporary, so the binding itself has to keep it alive until the
        // poll fires.
        ThirdLogin::thirdBind(*env.vm(), ThirdLogin::makePollingTask(), ThirdPartyType::facebook,
                              [&](ThirdLoginResult r) { result = r; });
        // One interval is enough, as the code is already waiting when the first poll asks.
        env.clock.advance(ThirdLogin::kPollIntervalMs);
        ASSERT_TRUE(env.waitFor([&] { return result.has_value(); }));
        const auto binds = at(env.service, "/api/user/bindByFacebook");
        EXPECT_EQ(binds.back().body, R"({"token":"tok-FB"})");
        EXPECT_EQ(binds.back().header("accessToken"), "tok-STORED-1234");
        EXPECT_EQ(result->failure, c.failure);
        // Unlike a failed sign-in, a failed binding still hands back the user, who remains signed
        // in.
        ASSERT_TRUE(result->user.has_value());
        EXPECT_EQ(result->user->facebookId, c.facebookId);
        EXPECT_EQ(env.vm()->model().facebookId, c.facebookId);
        EXPECT_FALSE(env.logMentions(QStringLiteral("tok-FB")));
    }
    // 2021 gets no toast of the client; 2009 does.
    EXPECT_EQ(env.toasts, QStringList{QStringLiteral("NetworkCode2009")});
}

TEST_F(ThirdLoginTest, AttemptsThatEndWithoutAToken)
{
    // Each row stops the chain at another point, and the request counts show how far it came. A
    // provider error wins even when a code comes with it. A reply that is not JSON gives
    // badTokenReply, while JSON without id_token gives noToken, whatever its HTTP status; an
    // access_token does not help Apple.
    struct Case {
        const char* name;
        bool browserOpens;
        std::string code;  // the poll's data
        CannedReply token;
        bool cancel;
        ThirdLoginFailure failure;
        size_t tokenRequests;
    } cases[] = {
        {"browser refuses", false, "", {}, false, ThirdLoginFailure::browser, 0},
        {"provider error", true, R"({"code":"CODE-x","error":"access_denied"})", {}, false,
         ThirdLoginFailure::providerError, 0},
        {"cancelled", true, "null", {}, true, ThirdLoginFailure::noCode, 0},
        {"token reply no JSON", true, R"({"code":"CODE-x"})", {200, "<html>busy</html>", "text/html"}, false,
         ThirdLoginFailure::badTokenReply, 1},
        {"apple reply without id_token", true, R"({"code":"CODE-x"})", {200, R"({"access_token":"tok-A"})"}, false,
         ThirdLoginFailure::noToken, 1},
        {"token endpoint error status", true, R"({"code":"CODE-x"})", {400, R"({"error":"invalid_grant"})"}, false,
         ThirdLoginFailure::noToken, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.browserOpens = c.browserOpens;
        const size_t tokenBefore = env.provider.requestCount();
        const size_t servicesBefore = env.service.requestCount();
        replyCode(c.code);
        env.provider.reply("/auth/token", c.token);
        std::optional<ThirdLoginResult> result;
        auto loop = ThirdLogin::makePollingTask();
        ThirdLogin::thirdLogin(*env.vm(), loop, ThirdPartyType::apple, [&](ThirdLoginResult r) { result = r; });
        // With no browser there is nothing to wait for: the attempt ends without a single poll.
        if (c.browserOpens) {
            env.clock.advance(ThirdLogin::kPollIntervalMs);
            ASSERT_TRUE(env.settle(env.service, servicesBefore + 1));
        }
        // Cancelled only after the first poll has been answered, so the count of one request below
        // is certain.
        if (c.cancel)
            loop->cancel();
        ASSERT_TRUE(env.waitFor([&] { return result.has_value(); }));
        EXPECT_EQ(result->failure, c.failure);
        EXPECT_FALSE(result->user.has_value());
        EXPECT_EQ(env.provider.requestCount() - tokenBefore, c.tokenRequests);
        EXPECT_EQ(env.service.requestCount() - servicesBefore, c.browserOpens ? 1u : 0u);
        EXPECT_FALSE(env.vm()->hasLogin());
    }
}

TEST_F(ThirdLoginTest, APollingTaskPollsEveryTwoSecondsForThirtyDays)
{
    // A browser left open for weeks still signs in: the bound is the caller's cancel or 30 days.
    auto loop = ThirdLogin::makePollingTask();
    qint64 ticks = 0;
    loop->start([&] { ++ticks; });
    // The LL makes the product 64-bit: 2592000000 ms would not fit in a 32-bit int.
    const qint64 days30 = 30LL * 24 * 60 * 60 * 1000;
    env.clock.advance(days30 - 1);
    EXPECT_TRUE(loop->running());
    // One tick each 2000 ms makes 1296000 in thirty days. The last of them falls on the final
    // millisecond, so 1295999 have run just before it.
    EXPECT_EQ(ticks, days30 / 2'000 - 1);
    env.clock.advance(1);
    EXPECT_FALSE(loop->running());
}

TEST_F(ThirdLoginTest, FailedPollsAreToldAndGoOnNeverOverlapAndStopAtTheBound)
{
    // Ten minutes, in place of the thirty days the test above runs to.
    const ShortPolling bound(10 * 60 * 1000);
    // A service that fails every poll: the client tells each failure and polling goes on; a poll
    // still out holds back the next ones.
    CannedReply failing = CannedReply::envelope(2002);
    env.service.reply("/api/user/getLoginCode", failing);
    std::optional<ThirdLoginResult> result;
    auto loop = ThirdLogin::makePollingTask();
    ThirdLogin::thirdLogin(*env.vm(), loop, ThirdPartyType::amazon, [&](ThirdLoginResult r) { result = r; });
    for (int i = 0; i < 3; ++i) {
        env.clock.advance(ThirdLogin::kPollIntervalMs);
        // The environment is new in this test, so the count starts at zero and the polls are
        // numbers 1, 2 and 3.
        ASSERT_TRUE(env.settle(env.service, size_t(i + 1)));
    }
    CannedReply held = CannedReply::envelope(200, "null");
    // The service takes the request but leaves it unanswered until releaseHeld.
    held.mode = CannedReply::Mode::hold;
    env.service.reply("/api/user/getLoginCode", held);
    env.clock.advance(ThirdLogin::kPollIntervalMs);
    ASSERT_TRUE(env.waitFor([&] { return env.service.requestCount() == 4; }));
    // Three half intervals are 3000 ms, so one poll falls due while the fourth is still out. It
    // has to be skipped, and the count stays at 4.
    for (int i = 0; i < 3; ++i) {
        env.clock.advance(ThirdLogin::kPollIntervalMs / 2);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(env.service.requestCount(), 4u);
    env.service.releaseHeld();
    ASSERT_TRUE(env.settle(env.service, 4));
    // Three toasts for the three failed polls; the held one, answered with null, adds none. The
    // text expected for an answer of 2002 is NetworkCode500.
    EXPECT_EQ(env.toasts, QStringList(3, QStringLiteral("NetworkCode500"))) << env.toasts.join(',').toStdString();
    EXPECT_FALSE(result.has_value());

    // The attempt ends at its bound without a code.
    env.service.reply("/api/user/getLoginCode", CannedReply::envelope(200, "null"));
    // Counts from now, not from the start of the attempt, so the bound is certainly passed.
    env.clock.advance(ThirdLogin::pollingTotalMs());
    ASSERT_TRUE(env.waitFor([&] { return result.has_value(); }));
    EXPECT_EQ(result->failure, ThirdLoginFailure::noCode);
    // Without a code there is nothing to trade, so the provider hears nothing.
    EXPECT_EQ(env.provider.requestCount(), 0u);
}

TEST_F(ThirdLoginTest, LoginStateWithAnEmptyLanguage)
{
    const QString state = ThirdLogin::newLoginState(QString());
    // 36 characters of UUID and two bars with nothing between them make 38.
    EXPECT_EQ(state.size(), 38);
    EXPECT_TRUE(state.endsWith(QStringLiteral("||")));
    EXPECT_NE(state, ThirdLogin::newLoginState(QString()));
    // The bars have to be escaped in the query as well: "ab|en|" becomes "ab%7Cen%7C".
    EXPECT_EQ(ThirdLogin::getLoginState(env.net, QStringLiteral("ab|en|")),
              QString::fromStdString(env.service.baseUrl()) + QStringLiteral("/api/user/getLoginCode?state=ab%7Cen%7C"));
}

} // namespace
