/*
 * Tests the lookup of the help page address, which comes back through a callback. Each call sends
 * its own POST with the chosen model, the current language and type 0, and yields the address from
 * the reply or an empty string.
 */
#include "home_info_fixture.h"

#include "pages/home/provider/help_center_url.h"

#include <optional>

namespace {

class HelpCenterURLTest : public ::testing::Test {
protected:
    // Asks once and runs the event loop until the answer is in.
    std::optional<QString> ask()
    {
        // The callback writes to this local, so the method waits for it before returning. nullopt
        // means no answer yet, whereas an empty string is an answer without an address.
        std::optional<QString> address;
        getHelpCenterURL([&](const QString& a) { address = a; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return address.has_value(); }, 10000));
        return address;
    }

    HomeInfoEnv env;
};

TEST_F(HelpCenterURLTest, EveryCallPostsTheModelTheLanguageOfTheMomentAndTypeZero)
{
    env.service.reply("/api/templateVip/getQALink", CannedReply::envelope(200, "\"https://help.example/q\""));
    appLangProvider().read()->changeLang(LangType::en);
    EXPECT_EQ(ask(), QStringLiteral("https://help.example/q"));
    // No model chosen: the device is sent empty.
    env.choose(QStringLiteral("D30"));
    appLangProvider().read()->changeLang(LangType::zh);
    EXPECT_EQ(ask(), QStringLiteral("https://help.example/q"));
    appLangProvider().read()->changeLang(LangType::zht);
    ask();
    appLangProvider().read()->changeLang(LangType::en);

    const std::vector<RecordedRequest> sent = env.requestsTo("/api/templateVip/getQALink");
    // Three calls give three requests, so an address received earlier is not reused.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].body, R"({"device":"","lang":"en","type":0})");
    // The service gets script names for Chinese: zh is sent as zh-Hans and zht as zh-Hant, while
    // en goes unchanged.
    EXPECT_EQ(sent[1].body, R"({"device":"D30","lang":"zh-Hans","type":0})");
    EXPECT_EQ(sent[2].body, R"({"device":"D30","lang":"zh-Hant","type":0})");
}

TEST_F(HelpCenterURLTest, NoAddressWhenTheServiceGivesNone)
{
    CannedReply failure;
    failure.status = 500;
    failure.body = "{}";
    // The second reply does carry an address, so the error code must be heeded before the data is
    // used.
    const std::vector<std::pair<const char*, CannedReply>> replies{
        {"failed request", failure},
        {"error code", CannedReply::envelope(500, "\"https://help.example/q\"")},
        {"no data", CannedReply::envelope(200)},
    };
    for (const auto& [what, reply] : replies) {
        env.service.reply("/api/templateVip/getQALink", reply);
        // ask() waits for the callback, so this also proves that a failure still calls it.
        EXPECT_EQ(ask(), QString()) << what;
    }
}

} // namespace
