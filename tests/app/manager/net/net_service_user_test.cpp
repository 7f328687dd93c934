/*
 * Checks the account calls of NetServiceUser and NetServiceThirdParty against a fake service,
 * covering both the request sent and the value handed back. A test first sets a canned reply for a
 * path, then starts the call through result, which gives what the completion callback received,
 * and then reads the last request from the service. The outcomes kept apart are an error, a value
 * that stands for a refusal (false, -1 or an empty optional), and calls turned down before a
 * request goes out. Toasts and the code stream are shared fixture state, so they also show how a
 * refusal was reported.
 */
#include "net_fixture.h"

#include "manager/net/net_service_third_party.h"
#include "manager/net/net_service_user.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST_F(NetFixture, AccountFlagOperations)
{
    // One row per call. The body is compared as exact text, so key order and spacing matter as
    // well as the values: register must send isSubscribe before nickname. A POST without fields
    // still sends {}, while the GET row expects an empty body.
    struct Case {
        const char* name;
        std::function<void(NetDone<bool>)> start;
        // The code type picks the route and is not sent: 1 and 5 share sendVerificationCode, 2
        // goes to getBindingEmailCode and 3 to sendEmailVerificationCode, each with the same body.
        const char* method;
        const char* path;
        const char* body;
    } cases[] = {
        {"register", [&](auto d) { NetServiceUser::registerUser(net, "a@b.c", 1, "Nick", "pw", d); }, "POST",
         "/api/user/register", R"({"email":"a@b.c","password":"pw","isSubscribe":1,"nickname":"Nick"})"},
        {"code type 1", [&](auto d) { NetServiceUser::sendVerificationCode(net, "a@b.c", 1, d); }, "POST",
         "/api/user/sendVerificationCode", R"({"email":"a@b.c"})"},
        {"code type 5", [&](auto d) { NetServiceUser::sendVerificationCode(net, "a@b.c", 5, d); }, "POST",
         "/api/user/sendVerificationCode", R"({"email":"a@b.c"})"},
        {"code type 2", [&](auto d) { NetServiceUser::sendVerificationCode(net, "a@b.c", 2, d); }, "POST",
         "/api/user/getBindingEmailCode", R"({"email":"a@b.c"})"},
        {"code type 3", [&](auto d) { NetServiceUser::sendVerificationCode(net, "a@b.c", 3, d); }, "POST",
         "/api/user/sendEmailVerificationCode", R"({"email":"a@b.c"})"},
        {"forget password", [&](auto d) { NetServiceUser::forgetPassword(net, "123456", "a@b.c", "new", d); }, "POST",
         "/api/user/changePWDByCode", R"({"email":"a@b.c","password":"new","code":"123456"})"},
        {"change password", [&](auto d) { NetServiceUser::changePassword(net, "new", "old", d); }, "POST",
         "/api/user/changePassword", R"({"newPassword":"new","oldPassword":"old"})"},
        {"verify e-mail", [&](auto d) { NetServiceUser::emailVerification(net, "Ab12", d); }, "POST",
         "/api/user/verifyEmailByCode/Ab12", "{}"},
        {"bind e-mail", [&](auto d) { NetServiceUser::bindEmail(net, "9", "a@b.c", "pw", d); }, "POST",
         "/api/user/bindEmail", R"({"email":"a@b.c","code":"9","password":"pw"})"},
        {"nickname", [&](auto d) { NetServiceUser::changeNickName(net, "N", d); }, "POST", "/api/user/nickname",
         R"({"nickname":"N"})"},
        {"subscribe", [&](auto d) { NetServiceUser::subscribe(net, d); }, "GET", "/api/user/subscribe", ""},
        {"cancel account", [&](auto d) { NetServiceUser::cancelAccount(net, d); }, "POST", "/api/user/cancelAccount", "{}"},
        {"delete facebook binding",
         [&](auto d) { NetServiceThirdParty::deleteThirdBinding(net, ThirdPartyType::facebook, d); }, "POST",
         "/api/user/deleteThirdBinding", R"({"typeId":3})"},
    };
    // Each row runs twice, first accepted and then refused, so a call that gave true whatever the
    // reply said would fail on the second run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.reply(c.path, CannedReply::envelope(200, "true"));
        const auto ok = result<bool>(c.start);
        // Stops before the dereference below when the call failed, and prints the error text.
        ASSERT_TRUE(ok.ok()) << ok.error().message.toStdString();
        EXPECT_TRUE(*ok);
        EXPECT_EQ(service.last().method, c.method);
        EXPECT_EQ(service.last().path, c.path);
        EXPECT_EQ(service.last().body, c.body);

        // A refusal by code 2009 is a normal result holding false, which is why the result is
        // dereferenced here instead of checked for an error.
        service.reply(c.path, CannedReply::envelope(2009));
        EXPECT_FALSE(*result<bool>(c.start));
    }
}

TEST_F(NetFixture, SignInGivesTheUserRecord)
{
    service.reply("/api/user/login", CannedReply::envelope(200, R"({"id":8,"email":"a@b.c","accessToken":"tok"})"));
    const auto user = result<std::optional<UserModel>>([&](auto d) { NetServiceUser::login(net, "a@b.c", "pw", d); });
    ASSERT_TRUE(user.ok()) << user.error().message.toStdString();
    // Two layers have to be opened: the result may be an error, and a result without error may
    // still hold no user.
    ASSERT_TRUE(user->has_value());
    EXPECT_EQ((*user)->id, 8);
    EXPECT_TRUE((*user)->isSignedIn());
    EXPECT_EQ(service.last().body, R"({"email":"a@b.c","password":"pw"})");

    // Code 200 does not make the sign-in succeed by itself. Data that is a list instead of an
    // object ends as an error, not as an empty optional.
    service.reply("/api/user/login", CannedReply::envelope(200, R"(["not a user"])"));
    EXPECT_FALSE(result<std::optional<UserModel>>([&](auto d) { NetServiceUser::login(net, "a@b.c", "pw", d); }).ok());

    service.reply("/api/user/loginByAppleJwt", CannedReply::envelope(200, R"({"id":9})"));
    const auto apple = result<std::optional<UserModel>>(
        [&](auto d) { NetServiceThirdParty::loginThirdParty(net, "jwt", ThirdPartyType::apple, d); });
    ASSERT_TRUE(apple.ok());
    EXPECT_EQ((*apple)->id, 9);
    // The provider's token is the whole body; the provider itself shows only in the path, here
    // loginByAppleJwt.
    EXPECT_EQ(service.last().body, R"({"token":"jwt"})");

    // The e-mail type has no third-party route in these two calls. Both finish with an empty
    // optional, and the unchanged request count proves that nothing was sent.
    const size_t before = service.requestCount();
    const auto email = result<std::optional<UserModel>>(
        [&](auto d) { NetServiceThirdParty::loginThirdParty(net, "x", ThirdPartyType::email, d); });
    EXPECT_FALSE(email->has_value());
    const auto bindEmail = result<std::optional<QString>>(
        [&](auto d) { NetServiceThirdParty::bindThirdParty(net, "x", ThirdPartyType::email, d); });
    EXPECT_FALSE(bindEmail->has_value());
    EXPECT_EQ(service.requestCount(), before);
}

TEST_F(NetFixture, BindingRefusedWith2021ReachesTheStreamOnly)
{
    service.reply("/api/user/bindByAmazon", CannedReply::envelope(2021));
    const auto bound = result<std::optional<QString>>(
        [&](auto d) { NetServiceThirdParty::bindThirdParty(net, "t", ThirdPartyType::amazon, d); });
    EXPECT_FALSE(bound->has_value());
    // The caller gets only an empty optional, so the stream is where the reason can be read. The
    // empty toast list sets 2021 apart from 2009, which does raise a toast in the country test.
    EXPECT_EQ(net.retCodeStream().value(), 2021);
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(NetFixture, CountryOperations)
{
    // Code 2018 counts as success here and gives 1, while 2009 gives -1.
    service.reply("/api/user/setCountryId", CannedReply::envelope(2018));
    EXPECT_EQ(*result<qint64>([&](auto d) { NetServiceUser::setCountryId(net, 44, d); }), 1);
    EXPECT_EQ(service.last().body, R"({"countryId":44})");
    service.reply("/api/user/setCountryId", CannedReply::envelope(2009));
    EXPECT_EQ(*result<qint64>([&](auto d) { NetServiceUser::setCountryId(net, 44, d); }), -1);
    // The whole list is compared, so this also proves that the 2018 reply before it raised no
    // toast.
    EXPECT_EQ(toasts, QStringList{QStringLiteral("NetworkCode2009")});

    // Success without data becomes an empty name, not an error. Country id 0 is still sent as a
    // path segment.
    service.reply("/api/user/getCountryName/0", CannedReply::envelope(200));
    EXPECT_EQ(*result<QString>([&](auto d) { NetServiceUser::getCountryName(net, 0, d); }), QString());
    EXPECT_EQ(service.last().path, "/api/user/getCountryName/0");

    service.reply("/api/user/getCountryList", CannedReply::envelope(200, R"([{"countryName":"B","id":2},{"countryName":"A","id":1}])"));
    const auto countries = result<QList<CountryModel>>([&](auto d) { NetServiceUser::getCountryList(net, d); });
    ASSERT_TRUE(countries.ok());
    ASSERT_EQ(countries->size(), 2);
    // B was sent first although its id is higher, so the list keeps the service's order and is not
    // sorted.
    EXPECT_EQ(countries->at(0).countryName, QStringLiteral("B"));
}

TEST_F(NetFixture, AvatarUploadAndCodesFromOutside)
{
    // The folder and the file in it are removed when dir goes out of scope, so dir has to outlive
    // the uploads.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("avatar.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PNG");
    // Closing flushes the buffered bytes; without it the upload could read an empty file.
    file.close();
    service.reply("/api/user/uploadAvatar", CannedReply::envelope(200));
    EXPECT_EQ(*result<QString>([&](auto d) { NetServiceUser::uploadAvatar(net, file.fileName(), d); }), QString());
    // Only the last part of the local path is sent as the file name.
    EXPECT_EQ(service.last().fileName, "avatar.png");
    EXPECT_EQ(service.last().fileContent, "PNG");
    // A file that can't be read is an error, unlike a refusal by the service, which comes back as
    // a value.
    EXPECT_FALSE(result<QString>([&](auto d) { NetServiceUser::uploadAvatar(net, dir.filePath("none.png"), d); }).ok());

    // The code becomes part of the URL path, so "../cancelAccount" could otherwise lead to another
    // account route. The call gives false and the request count stays the same.
    const size_t before = service.requestCount();
    EXPECT_FALSE(*result<bool>([&](auto d) { NetServiceUser::emailVerification(net, "../cancelAccount", d); }));
    EXPECT_EQ(service.requestCount(), before);

    service.reply("/api/user/exitLogin", CannedReply::envelope(200));
    // This callback carries no value, so a flag stands in for result. The flag is captured by
    // reference and must live until the wait has ended.
    bool exited = false;
    NetServiceUser::exitLogin(net, [&] { exited = true; });
    ASSERT_TRUE(waitFor([&] { return exited; }));
    EXPECT_EQ(service.last().body, "{}");
}

} // namespace
