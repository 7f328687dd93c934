/*
 * Runs the signed-in user's account operations against a faked service and checks both ends: the
 * request that goes out, and what is left in the view model and in the stored user. A test sets a
 * canned reply for a path, starts an operation with a callback and waits on env until that
 * callback has run; only then does it compare anything. Refusals are played before successes, so a
 * refused call is checked against a user that the operation has not changed yet. Model and store
 * have to agree afterwards, and passwords must not show up in the log.
 */
#include "auth_env.h"

#include "pages/auth/provider/user_info_view_model_ex.h"

#include <QFile>

namespace {

class UserProfileOperationsTest : public ::testing::Test {
protected:
    UserProfileOperationsTest()
    {
        // The user is stored before the view model is first touched, so the tests start from a
        // signed-in state.
        env.storeUser(signedInUser());
        env.vm()->model();
    }
    // Runs the event loop until the operation has called back.
    void finish(const bool& done) { ASSERT_TRUE(env.waitFor([&] { return done; })); }

    // GoogleTest constructs the fixture anew for each test, so this environment is not carried
    // from one test to the next.
    AuthEnv env;
};

// Each operation against the fake: what it sends, and what a success or a refusal leaves in the
// user (read after the reply, so a change written meanwhile survives).
TEST_F(UserProfileOperationsTest, RequestsAndTheirEffectOnTheUser)
{
    // One row per operation. The path serves twice: it selects the canned reply and is compared
    // with the path of the recorded request.
    struct Case {
        const char* name;
        const char* path;
        const char* method;
        const char* body;
        // Gives the four operations one shape. Three of them call back with a bool, which the
        // wrappers drop, while setCountryId calls back without a value and takes `done` directly.
        // The dropped results are checked in ResultsFollowTheService.
        std::function<void(UserInfoViewModel&, std::function<void()>)> run;
        std::function<void(UserModel&)> onSuccess;  // what the user shows afterwards
    };
    // Bodies are compared as exact strings, so the order of keys counts: newPassword has to come
    // before oldPassword. The newsletter row is a GET and expects an empty body.
    const Case cases[] = {
        {"nickname", "/api/user/nickname", "POST", R"({"nickname":"Neu é"})",
         [](UserInfoViewModel& vm, std::function<void()> done) {
             UserInfoViewModelEX::changeNickName(vm, QStringLiteral("Neu é"), [done](bool) { done(); });
         },
         [](UserModel& u) { u.nickname = QStringLiteral("Neu é"); }},
        {"password", "/api/user/changePassword", "POST", R"({"newPassword":"new-pw-1","oldPassword":"old-pw-1"})",
         [](UserInfoViewModel& vm, std::function<void()> done) {
             UserInfoViewModelEX::changePassword(vm, QStringLiteral("new-pw-1"), QStringLiteral("old-pw-1"),
                                                 [done](bool) { done(); });
         },
         [](UserModel&) {}},
        {"newsletter", "/api/user/subscribe", "GET", "",
         [](UserInfoViewModel& vm, std::function<void()> done) {
             UserInfoViewModelEX::subscribe(vm, [done](bool) { done(); });
         },
         [](UserModel&) {}},
        {"country", "/api/user/setCountryId", "POST", R"({"countryId":33})",
         [](UserInfoViewModel& vm, std::function<void()> done) { UserInfoViewModelEX::setCountryId(vm, 33, done); },
         [](UserModel& u) { u.setCountryId = 33; }},
    };
    for (const bool succeed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (succeed ? " succeeds" : " is refused"));
            // Store and model are both set back, because the case before has changed them: the
            // e-mail is altered in every run, and a successful nickname run leaves "Neu é" behind.
            env.storeUser(signedInUser());
            env.vm()->updataModel(signedInUser());
            env.service.reply(c.path, CannedReply::envelope(succeed ? 200 : 2004));
            // The fake keeps counting over all eight runs (two outcomes times four operations), so
            // the check below works with the difference.
            const size_t before = env.service.requestCount();
            bool done = false;
            c.run(*env.vm(), [&] { done = true; });
            // Written while the request runs: the operation must not undo it.
            UserModel meanwhile = env.vm()->model();
            // None of the four operations writes the e-mail. An operation that copied the user at
            // its start and stored that copy after the reply would bring the old address back and
            // fail the comparison.
            meanwhile.email = QStringLiteral("meanwhile@example.com");
            env.vm()->updataModel(meanwhile);
            // The flag goes in by reference and is read again on each check; a copy would stay
            // false until the wait gave up.
            finish(done);
            ASSERT_EQ(env.service.requestCount(), before + 1);
            const RecordedRequest sent = env.service.last();
            EXPECT_EQ(sent.method, c.method);
            EXPECT_EQ(sent.path, c.path);
            EXPECT_EQ(sent.body, c.body);
            // The expectation builds on the user written meanwhile. After a refusal that is the
            // whole of it; after a success one field is added at most, such as setCountryId = 33.
            UserModel expected = meanwhile;
            if (succeed)
                c.onSuccess(expected);
            EXPECT_EQ(env.vm()->model(), expected);
            EXPECT_EQ(env.db.users().getUserModel(), expected);
        }
    }
    // Checked after the loops, so it covers the refused password change as well as the successful
    // one.
    EXPECT_FALSE(env.logMentions(QStringLiteral("new-pw-1")));
    EXPECT_FALSE(env.logMentions(QStringLiteral("old-pw-1")));
}

// Starts three operations without waiting in between. They share one result list, and the order of
// the replies does not matter because three equal values are expected: all true for 200, all false
// for 2004. setCountryId is left out, as its callback carries no result.
TEST_F(UserProfileOperationsTest, ResultsFollowTheService)
{
    for (const int ret : {200, 2004}) {
        SCOPED_TRACE(ret);
        for (const char* path : {"/api/user/nickname", "/api/user/changePassword", "/api/user/subscribe"})
            env.service.reply(path, CannedReply::envelope(ret));
        std::vector<bool> results;
        UserInfoViewModelEX::changeNickName(*env.vm(), QStringLiteral("n"), [&](bool ok) { results.push_back(ok); });
        UserInfoViewModelEX::changePassword(*env.vm(), QStringLiteral("a1b2c3"), QStringLiteral("d4e5f6"),
                                            [&](bool ok) { results.push_back(ok); });
        UserInfoViewModelEX::subscribe(*env.vm(), [&](bool ok) { results.push_back(ok); });
        ASSERT_TRUE(env.waitFor([&] { return results.size() == 3; }));
        EXPECT_EQ(results, std::vector<bool>(3, ret == 200));
    }
}

TEST_F(UserProfileOperationsTest, AvatarGoesUpAsMultipartAndItsAddressIsStored)
{
    const QString path = env.dir.filePath(QStringLiteral("6f1c.jpg"));
    {
        // The block ends the life of the QFile, which flushes and closes it before the upload
        // reads the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The leading bytes are not valid UTF-8, so content that passed through a text conversion
        // on its way would no longer match.
        file.write("\xFF\xD8\xFF picture bytes");
    }
    env.service.reply("/api/user/uploadAvatar", CannedReply::envelope(2004));
    // Keeps two states apart: no value means the callback has not run, an empty string means the
    // upload was refused.
    std::optional<QString> address;
    UserInfoViewModelEX::uploadAvatar(*env.vm(), path, [&](const QString& a) { address = a; });
    ASSERT_TRUE(env.waitFor([&] { return address.has_value(); }));
    EXPECT_EQ(*address, QString());
    EXPECT_EQ(env.vm()->model().avatar, signedInUser().avatar);

    env.service.reply("/api/user/uploadAvatar", CannedReply::envelope(200, R"("https://cdn.example/new.jpg")"));
    // Without the reset the wait below would end at once on the answer of the refused upload.
    address.reset();
    UserInfoViewModelEX::uploadAvatar(*env.vm(), path, [&](const QString& a) { address = a; });
    ASSERT_TRUE(env.waitFor([&] { return address.has_value(); }));
    EXPECT_EQ(*address, QStringLiteral("https://cdn.example/new.jpg"));
    const RecordedRequest sent = env.service.last();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.fileName, "6f1c.jpg");
    EXPECT_EQ(sent.fileContent, std::string("\xFF\xD8\xFF picture bytes"));
    EXPECT_EQ(env.vm()->model().avatar, QStringLiteral("https://cdn.example/new.jpg"));
    EXPECT_EQ(env.db.users().getUserModel().avatar, QStringLiteral("https://cdn.example/new.jpg"));
}

TEST_F(UserProfileOperationsTest, DeletionSignsOutOnlyWhenTheServiceConfirmed)
{
    env.service.reply("/api/user/cancelAccount", CannedReply::envelope(2004));
    // Empty until the callback has run, so a false result can be told from no result yet.
    std::optional<bool> result;
    UserInfoViewModelEX::cancelAccount(*env.vm(), [&](bool ok) { result = ok; });
    ASSERT_TRUE(env.waitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_TRUE(env.vm()->hasLogin());
    EXPECT_EQ(env.service.last().body, "{}");

    env.service.reply("/api/user/cancelAccount", CannedReply::envelope(200));
    result.reset();
    UserInfoViewModelEX::cancelAccount(*env.vm(), [&](bool ok) { result = ok; });
    ASSERT_TRUE(env.waitFor([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    // Signing out has to reach three places: the view model, the stored user and the accessToken
    // header for later requests.
    EXPECT_FALSE(env.vm()->hasLogin());
    EXPECT_FALSE(env.db.users().getUserModel().isSignedIn());
    EXPECT_TRUE(env.net.headers().value("accessToken").isEmpty());
}

} // namespace
