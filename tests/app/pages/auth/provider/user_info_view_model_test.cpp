/*
 * Covers the life of the signed-in user: restored at start, refreshed half a second later, changed
 * by updataModel, dropped by cleanUser or an expired token, and edited by the binding and email
 * calls. The user lives in the view model's state, in the database and, as a token, in the request
 * headers, and most checks compare these three. The first env.vm() call starts the view model, so
 * a stored user or a replayed code has to be in place before it. The delayed refresh runs on the
 * test's clock and does not fire unless a test advances it.
 */
#include "auth_env.h"

#include "pages/auth/provider/user_info_view_model_ex.h"

#include <QDirIterator>
#include <QFile>

namespace {

class UserInfoViewModelTest : public ::testing::Test {
protected:
    AuthEnv env;
};

TEST_F(UserInfoViewModelTest, StartWithoutStoredUserRequestsNothing)
{
    EXPECT_FALSE(env.vm()->hasLogin());
    EXPECT_EQ(env.vm()->model(), UserModel{});
    // Ten times the delay after which a restored user would be refreshed.
    env.clock.advance(5000);
    QCoreApplication::processEvents();
    EXPECT_EQ(env.service.requestCount(), 0u);
    EXPECT_EQ(env.net.headers().value("accessToken"), QString());
}

TEST_F(UserInfoViewModelTest, StartRestoresAndRefreshesHalfASecondLater)
{
    env.storeUser(signedInUser());
    // The reply carries other values than the stored user for id, email and token, so the table
    // below can tell which side won. It leaves out appleId and verifyTime.
    env.service.reply("/api/user/getUserInfo", CannedReply::envelope(200, R"({
        "id": 99, "email": "other@example.com", "nickname": "New", "accessToken": "tok-OTHER",
        "avatar": "https://cdn.example/b.png", "emailVerification": 0, "isSubscribe": 0, "language": "de",
        "systemLanguage": "fr", "sub": "x", "uuid": "y", "amazonId": "amz-1", "facebookId": "fb-1",
        "googleId": "g-1", "setCountryId": 3, "isDesigner": 0})"));

    ASSERT_TRUE(env.vm()->hasLogin());
    EXPECT_EQ(env.net.headers().value("accessToken"), QStringLiteral("tok-STORED-1234"));
    // 499 ms must send nothing; the one millisecond more that follows makes the 500.
    env.clock.advance(499);
    QCoreApplication::processEvents();
    EXPECT_EQ(env.service.requestCount(), 0u);
    env.clock.advance(1);
    ASSERT_TRUE(env.settle(env.service, 1));
    // An answered request is not yet an applied one, so the test also waits for the new nickname
    // to show up in the state.
    ASSERT_TRUE(env.waitFor([&] { return env.vm()->model().nickname == QStringLiteral("New"); }));
    EXPECT_EQ(env.service.requestCount(), 1u);
    EXPECT_EQ(env.service.last().header("accessToken"), "tok-STORED-1234");

    const UserModel user = env.vm()->model();
    // Numbers are turned into text so that one loop can compare the whole table and name the field
    // that differs.
    struct Field {
        const char* name;
        QString got, want;
    } fields[] = {
        // Taken from the reply.
        {"nickname", user.nickname, "New"},
        {"isSubscribe", QString::number(user.isSubscribe), "0"},
        {"language", user.language, "de"},
        {"amazonId", user.amazonId, "amz-1"},
        {"appleId", user.appleId, ""},
        {"facebookId", user.facebookId, "fb-1"},
        {"googleId", user.googleId, "g-1"},
        {"verifyTime", user.verifyTime.value_or("<none>"), "<none>"},
        // Kept from the state.
        {"id", QString::number(user.id), "42"},
        {"email", user.email, "kept@example.com"},
        {"accessToken", user.accessToken, "tok-STORED-1234"},
        {"avatar", user.avatar, "https://cdn.example/a.png"},
        {"emailVerification", QString::number(user.emailVerification), "1"},
        {"systemLanguage", user.systemLanguage, "en"},
        {"sub", user.sub, "s"},
        {"uuid", user.uuid, "u"},
        {"setCountryId", QString::number(user.setCountryId), "7"},
        {"isDesigner", QString::number(user.isDesigner), "1"},
    };
    for (const Field& f : fields)
        EXPECT_EQ(f.got, f.want) << f.name;
    // The merged user is written back, not just shown.
    EXPECT_EQ(env.db.users().getUserModel(), user);
    EXPECT_FALSE(env.logMentions(QStringLiteral("tok-STORED-1234")));
    // The token in the reply is ignored by the state, but it must not reach the log either.
    EXPECT_FALSE(env.logMentions(QStringLiteral("tok-OTHER")));
}

TEST_F(UserInfoViewModelTest, RefreshReplyThatIsNoUserKeepsTheState)
{
    env.storeUser(signedInUser());
    // A reply counts as a user only if its fields have the right types. A right id does not save
    // the third row, whose nickname is a number, and nothing of a rejected reply may be taken
    // over.
    struct Case {
        const char* name;
        const char* data;
    } cases[] = {
        {"no id", R"({"email":"x@y.zz","nickname":"New"})"},
        {"id as text", R"({"id":"42","nickname":"New"})"},
        {"nickname as number", R"({"id":42,"nickname":5})"},
        {"a list", R"([1,2])"},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.service.reply("/api/user/getUserInfo", CannedReply::envelope(200, c.data));
        std::optional<std::optional<UserModel>> result;
        env.vm()->getUserInfo([&](std::optional<UserModel> user) { result = user; });
        ASSERT_TRUE(env.waitFor([&] { return result.has_value(); }));
        ++sent;
        EXPECT_FALSE(result->has_value());
        EXPECT_EQ(env.vm()->model(), signedInUser());
    }
    // One request per call. The clock stands still here, so the delayed refresh at start adds
    // none.
    EXPECT_EQ(env.service.requestCount(), sent);
}

TEST_F(UserInfoViewModelTest, ExpiredTokenSignsOutOnceWithOneToast)
{
    env.storeUser(signedInUser());
    env.service.reply("/api/user/getUserInfo", CannedReply::envelope(4002));
    ASSERT_TRUE(env.vm()->hasLogin());
    // Lets the refresh after start go out; its answer, 4002, is the code for an expired token.
    env.clock.advance(500);
    ASSERT_TRUE(env.waitFor([&] { return !env.vm()->hasLogin(); }));
    EXPECT_EQ(env.vm()->model(), UserModel{});
    EXPECT_EQ(env.db.users().getUserModel(), UserModel{});
    EXPECT_EQ(env.net.headers().value("accessToken"), QString());
    EXPECT_EQ(env.toasts, QStringList{QStringLiteral("NetworkCode4002")});

    // A second expiry while signed out changes nothing and says nothing.
    bool done = false;
    // Asks again without a user. The callback still has to come, but the list of toasts must not
    // grow.
    env.vm()->getUserInfo([&](std::optional<UserModel>) { done = true; });
    ASSERT_TRUE(env.waitFor([&] { return done; }));
    EXPECT_EQ(env.toasts, QStringList{QStringLiteral("NetworkCode4002")});
    EXPECT_FALSE(env.logMentions(QStringLiteral("tok-STORED-1234")));
}

TEST_F(UserInfoViewModelTest, ExpiryReplayedToANewHolderSignsOutAStoredUser)
{
    // The code is in the stream before the view model exists, so it reaches the new holder as a
    // replay. The stored user is then signed out before anybody sees it, with the usual toast.
    env.net.retCodeStream().add(4002);
    env.storeUser(signedInUser());
    EXPECT_FALSE(env.vm()->hasLogin());
    EXPECT_EQ(env.db.users().getUserModel(), UserModel{});
    EXPECT_EQ(env.toasts, QStringList{QStringLiteral("NetworkCode4002")});
    // Well past the 500 ms, to show that the refresh planned for the stored user is not sent.
    env.clock.advance(1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(env.service.requestCount(), 0u);
}

TEST_F(UserInfoViewModelTest, UpdataModelSetsTheHeaderThenChangesStateThenStore)
{
    auto vm = env.vm();
    UserModel seen, storedWhenSeen;
    QString headerWhenSeen;
    int notified = 0;
    // The watcher looks at header and database at the moment it is told, which makes the order of
    // the three steps visible. The subscription is kept in a variable, as it would end with a
    // temporary.
    auto watch = vm->watch([&](const UserInfoState& state) {
        ++notified;
        seen = state.user;
        storedWhenSeen = env.db.users().getUserModel();
        headerWhenSeen = env.net.headers().value("accessToken");
    });
    vm->updataModel(signedInUser());
    EXPECT_EQ(seen, signedInUser());
    // The database is still empty while watchers run, so a watcher must take the user from the
    // state it is given.
    EXPECT_EQ(storedWhenSeen, UserModel{});
    // The header is already set, so a request sent from inside a watcher carries the new token.
    EXPECT_EQ(headerWhenSeen, QStringLiteral("tok-STORED-1234"));
    EXPECT_EQ(env.db.users().getUserModel(), signedInUser());
    EXPECT_EQ(env.net.headers().value("accessToken"), QStringLiteral("tok-STORED-1234"));

    // The same user again still notifies; an empty token never clears the header.
    vm->updataModel(signedInUser());
    EXPECT_EQ(notified, 2);
    UserModel tokenless = signedInUser();
    tokenless.accessToken.clear();
    // Only cleanUser and an expiry are seen to empty the header in these tests; a user without a
    // token leaves the old one standing.
    vm->updataModel(tokenless);
    EXPECT_EQ(env.net.headers().value("accessToken"), QStringLiteral("tok-STORED-1234"));
}

TEST_F(UserInfoViewModelTest, ARequestSentWhenTheUserIsAnnouncedCarriesTheToken)
{
    // A strict service expires every cloud-list request that lacks the token.
    env.service.reply("/api/template/list", CannedReply::envelope(200, "[]"));
    env.service.requireHeader("/api/template/list", "accessToken", "tok-STORED-1234");
    auto vm = env.vm();
    std::optional<QString> reply;
    // Sends from inside the notification, the earliest moment a view could do so. If the header
    // were set after the state, this request would lack the token.
    auto watch = vm->watch([&](const UserInfoState& state) {
        if (state.user.isSignedIn() && !reply)
            env.net.get2(QStringLiteral("/api/template/list"), {}, [&](const QString& text) { reply = text; });
    });
    vm->updataModel(signedInUser());
    ASSERT_TRUE(env.waitFor([&] { return reply.has_value(); }));
    EXPECT_FALSE(reply->isEmpty());
    EXPECT_EQ(env.service.last().header("accessToken"), "tok-STORED-1234");
    // An expiry would have signed the user out again and raised a toast.
    EXPECT_TRUE(vm->hasLogin());
    EXPECT_EQ(env.toasts, QStringList());
}

TEST_F(UserInfoViewModelTest, StoredTokenIsNeverInTheClearOnDisk)
{
    env.vm()->updataModel(signedInUser());
    // Reading the token back first proves that it was stored; otherwise its absence from the files
    // would say nothing.
    ASSERT_EQ(env.db.users().getUserModel().accessToken, QStringLiteral("tok-STORED-1234"));
    int files = 0;
    QDirIterator it(env.dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ++files;
        EXPECT_FALSE(bytes.contains("tok-STORED-1234")) << file.fileName().toStdString();
        const QString token = QStringLiteral("tok-STORED-1234");
        // The same search for UTF-16 text, 15 characters in 30 bytes. The length is given because
        // every second byte is zero and would end a plain C string.
        const QByteArray utf16(reinterpret_cast<const char*>(token.utf16()), token.size() * 2);
        EXPECT_FALSE(bytes.contains(utf16)) << file.fileName().toStdString();
    }
    // Without a single file the loop would have checked nothing.
    EXPECT_GT(files, 0);
}

TEST_F(UserInfoViewModelTest, CleanUserLeavesTheEmptyUserStored)
{
    auto vm = env.vm();
    vm->updataModel(signedInUser());
    vm->cleanUser();
    EXPECT_FALSE(vm->hasLogin());
    EXPECT_EQ(env.net.headers().value("accessToken"), QString());
    EXPECT_TRUE(env.db.users().getUserModel() == UserModel{});
    // Cleaning is local: unlike a logout it does not tell the service.
    EXPECT_EQ(env.service.requestCount(), 0u);
}

TEST_F(UserInfoViewModelTest, BindingIdsAndUnbind)
{
    auto vm = env.vm();
    vm->updataModel(signedInUser());
    int notified = 0;
    auto watch = vm->watch([&](const UserInfoState&) { ++notified; });
    // An update of one binding id goes through the state like other changes and notifies once.
    UserInfoViewModelEX::updateBindId(*vm, ThirdPartyType::apple, QStringLiteral("apple-old"));
    EXPECT_EQ(notified, 1);
    UserInfoViewModelEX::updateBindId(*vm, ThirdPartyType::facebook, QStringLiteral("fb-9"));
    EXPECT_EQ(vm->model().facebookId, QStringLiteral("fb-9"));
    EXPECT_EQ(vm->model().appleId, QStringLiteral("apple-old"));

    // The order matters: the refused row needs the id that the confirmed row removes. The service
    // answers 200 in both, so it is the data, true or false, that decides.
    struct Case {
        const char* name;
        const char* data;
        QString appleAfter;
    } cases[] = {
        {"refused", "false", "apple-old"},
        {"confirmed", "true", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.service.reply("/api/user/deleteThirdBinding", CannedReply::envelope(200, c.data));
        std::optional<bool> result;
        UserInfoViewModelEX::unbind(*vm, ThirdPartyType::apple, [&](bool ok) { result = ok; });
        // The loading display is up as soon as the call returns and down again by the time the
        // result is there.
        EXPECT_EQ(env.loadingShown, env.loadingClosed + 1);
        ASSERT_TRUE(env.waitFor([&] { return result.has_value(); }));
        EXPECT_EQ(env.loadingShown, env.loadingClosed);
        EXPECT_EQ(env.service.last().body, R"({"typeId":1})");
        EXPECT_EQ(vm->model().appleId, c.appleAfter);
        EXPECT_EQ(vm->model().facebookId, QStringLiteral("fb-9"));
    }
}

TEST_F(UserInfoViewModelTest, VerifyAndBindAddress)
{
    auto vm = env.vm();
    UserModel user = signedInUser();
    user.emailVerification = 0;
    vm->updataModel(user);

    // A code that cannot be one path segment is not sent.
    std::optional<bool> ok;
    // The code becomes part of the path, and one with slashes would address something else. It is
    // refused before anything is sent, and the callback still reports false.
    UserInfoViewModelEX::emailVerification(*vm, QStringLiteral("12/../34"), [&](bool r) { ok = r; });
    ASSERT_TRUE(env.waitFor([&] { return ok.has_value(); }));
    EXPECT_FALSE(*ok);
    EXPECT_EQ(env.service.requestCount(), 0u);

    // The refused row comes first because the accepted one changes the state for good: 2007 leaves
    // the address unverified, 200 sets emailVerification to 1.
    struct Case {
        int ret;
        bool ok;
        qint64 verification;
    } cases[] = {{2007, false, 0}, {200, true, 1}};
    for (const Case& c : cases) {
        env.service.reply("/api/user/verifyEmailByCode/Ab-12", CannedReply::envelope(c.ret));
        ok.reset();
        UserInfoViewModelEX::emailVerification(*vm, QStringLiteral("Ab-12"), [&](bool r) { ok = r; });
        ASSERT_TRUE(env.waitFor([&] { return ok.has_value(); }));
        EXPECT_EQ(*ok, c.ok);
        EXPECT_EQ(vm->model().emailVerification, c.verification);
        EXPECT_EQ(env.service.last().path, "/api/user/verifyEmailByCode/Ab-12");
        EXPECT_EQ(env.service.last().body, "{}");
    }

    // Starts the binding from a user with no address at all.
    user.email.clear();
    user.emailVerification = 0;
    vm->updataModel(user);
    env.service.reply("/api/user/bindEmail", CannedReply::envelope(200));
    ok.reset();
    UserInfoViewModelEX::bindNewEmail(*vm, QStringLiteral("777"), QStringLiteral("new@example.com"),
                                      QStringLiteral("secret-pw"), [&](bool r) { ok = r; });
    ASSERT_TRUE(env.waitFor([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    EXPECT_EQ(env.service.last().body, R"({"email":"new@example.com","code":"777","password":"secret-pw"})");
    // The reply carries no data, so the address comes from the call's own argument. It counts as
    // verified at once and is stored as well.
    EXPECT_EQ(vm->model().email, QStringLiteral("new@example.com"));
    EXPECT_EQ(vm->model().emailVerification, 1);
    EXPECT_EQ(env.db.users().getUserModel().email, QStringLiteral("new@example.com"));
}

} // namespace
