/*
 * Tests the banner list of the home page, from the request to a canned service up to the state
 * that watchers see. The environment supplies the service, the chosen printer model, the catalogue
 * and the clock. Choosing a model asks for the list, and so does a change of language or catalogue
 * while a model is chosen. The state goes through loading to a value, and a failed answer ends in
 * an empty list. The tests hold a watch while they work, because the provider drops its holder
 * when the last watch ends.
 */
#include "home_info_fixture.h"

#include "env/env.h"

namespace {

class BannerViewModelTest : public ::testing::Test {
protected:
    // Watches the process-wide list as the carousel does.
    std::shared_ptr<BannerViewModel> watchBanners()
    {
        // The subscription is kept in the fixture so that the watch lasts beyond this method;
        // resetting it lets the holder go.
        watching = getBannerProvider().watch([this](const BannerState& s) { seen.push_back(s); });
        std::shared_ptr<BannerViewModel> vm = getBannerProvider().read();
        vm->state();
        return vm;
    }

    bool settledWith(BannerState::Phase phase)
    {
        // Asks for the phase and for no open replies together, so a value that shows while a reply
        // is still under way does not end the wait. Returns false after 10 seconds.
        return QTest::qWaitFor([&] { return getBannerProvider().read()->state().phase == phase && env.net.openReplies() == 0; },
                               10000);
    }

    // Declared first and so destroyed last: the watch ends while the environment still exists.
    HomeInfoEnv env;
    state::Subscription watching;
    std::vector<BannerState> seen;
};

TEST_F(BannerViewModelTest, TheBrandPicksThePosition)
{
    EXPECT_EQ(bannerPosition(true), 2);
    EXPECT_EQ(bannerPosition(false), 1);
}

TEST_F(BannerViewModelTest, PostsTheChosenModelAndTheBrandsPositionAndKeepsTheServicesOrder)
{
    // The b entry comes before the a entry on purpose. A list sorted by address would swap them
    // and fail the order checks below.
    env.service.reply("/api/banner/list", CannedReply::envelope(200, bannerList({{"http://127.0.0.1/b.png", "https://x.example/b"},
                                                                                 {"http://127.0.0.1/a.png", nullptr}})));
    env.choose(QStringLiteral("D30"));
    std::shared_ptr<BannerViewModel> vm = watchBanners();
    // Checked before the event loop runs again, so the answer cannot have arrived yet.
    EXPECT_EQ(vm->state().phase, BannerState::Phase::loading);
    ASSERT_TRUE(settledWith(BannerState::Phase::value));

    const std::vector<RecordedRequest> sent = env.requestsTo("/api/banner/list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // Compared as text, so key order and spacing count too. With the brand flag set the position
    // is 2, otherwise 1.
    EXPECT_EQ(sent[0].body, "{\"dev\":\"D30\",\"position\":" + std::to_string(kIsQuorventa ? 2 : 1) + "}");
    const QList<Banner> banners = vm->state().banners;
    ASSERT_EQ(banners.size(), 2);
    EXPECT_EQ(banners[0].image, QStringLiteral("http://127.0.0.1/b.png"));
    EXPECT_EQ(banners[0].link, std::optional<QString>(QStringLiteral("https://x.example/b")));
    // A null link in the reply becomes nullopt, not an empty string.
    EXPECT_EQ(banners[1].link, std::nullopt);
}

TEST_F(BannerViewModelTest, WithoutAChosenModelNothingIsSentUntilOneIsChosen)
{
    env.service.reply("/api/banner/list", CannedReply::envelope(200, bannerList({{"http://127.0.0.1/a.png", nullptr}})));
    std::shared_ptr<BannerViewModel> vm = watchBanners();
    // With no model the state is a value with an empty list right away, without passing through
    // loading.
    EXPECT_EQ(vm->state(), (BannerState{BannerState::Phase::value, {}}));
    // Lets queued work run, so a request that was wrongly scheduled would show in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(env.service.requestCount(), 0u);

    env.choose(QStringLiteral("D30"));
    ASSERT_TRUE(settledWith(BannerState::Phase::value));
    EXPECT_EQ(env.requestsTo("/api/banner/list").size(), 1u);
    EXPECT_EQ(vm->state().banners.size(), 1);

    // Back to no model: the list empties without a request.
    env.choose(QString());
    EXPECT_EQ(vm->state(), (BannerState{BannerState::Phase::value, {}}));
    QCoreApplication::processEvents();
    // The count is still 1 from the D30 request, so clearing the model emptied the list locally.
    EXPECT_EQ(env.requestsTo("/api/banner/list").size(), 1u);
}

TEST_F(BannerViewModelTest, LanguageCatalogueAndModelChangesAskAgain)
{
    env.service.reply("/api/banner/list", CannedReply::envelope(200, bannerList({{"http://127.0.0.1/a.png", nullptr}})));
    env.choose(QStringLiteral("D30"));
    watchBanners();
    // The first request is finished before the changes start, so each later one can be put down to
    // a single change.
    ASSERT_TRUE(env.settle(1));

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes{
        {"language", [] { appLangProvider().read()->changeLang(LangType::zh); }},
        {"catalogue", [this] {
             // An empty callback must not be called, so this waits until the environment holds
             // one. A failed assertion leaves only this lambda; the loop below then fails on the
             // missing request.
             ASSERT_TRUE(QTest::qWaitFor([&] { return bool(env.catalogueDone); }, 5000));
             PrinterInfoModel model;
             model.deviceName = QStringLiteral("D30");
             env.catalogueDone({model});
         }},
        {"model", [this] { env.choose(QStringLiteral("D50")); }},
    };
    size_t expected = env.requestsTo("/api/banner/list").size();
    // Each change raises the expected count by one. settle() waits for that request, and the
    // equality after it rejects a second one for the same change.
    for (const Change& change : changes) {
        change.make();
        ++expected;
        ASSERT_TRUE(env.settle(expected)) << change.what;
        EXPECT_EQ(env.requestsTo("/api/banner/list").size(), expected) << change.what;
    }
    // The model change is the last in the list, so the newest request must name D50.
    EXPECT_EQ(env.requestsTo("/api/banner/list").back().body,
              "{\"dev\":\"D50\",\"position\":" + std::to_string(bannerPosition(kIsQuorventa)) + "}");
    // Between changes nothing more is asked.
    env.clock.advance(60'000);
    QCoreApplication::processEvents();
    EXPECT_EQ(env.requestsTo("/api/banner/list").size(), expected);
    // Undoes the switch to zh made by the first change, so that it does not carry over into a
    // later test.
    appLangProvider().read()->changeLang(LangType::en);
}

TEST_F(BannerViewModelTest, AFailedRequestGivesAnEmptyList)
{
    CannedReply failure;
    failure.status = 500;
    failure.body = "{}";
    CannedReply notJson;
    notJson.body = "<html>";
    notJson.contentType = "text/html";
    // Three ways to fail: the HTTP status, an error code inside a well-formed envelope, and a body
    // that is not JSON.
    const std::vector<std::pair<const char*, CannedReply>> replies{
        {"status 500", failure}, {"error code", CannedReply::envelope(500, "[]")}, {"no JSON", notJson}};
    const CannedReply list = CannedReply::envelope(200, bannerList({{"http://127.0.0.1/a.png", nullptr}}));
    env.service.reply("/api/banner/list", list);
    env.choose(QStringLiteral("D30"));
    std::shared_ptr<BannerViewModel> vm = watchBanners();
    ASSERT_TRUE(settledWith(BannerState::Phase::value));
    for (const auto& [what, reply] : replies) {
        env.service.reply("/api/banner/list", reply);
        // D30 has to be a real change to cause a new request. In the first round it is already
        // chosen, so the detour through D50 is needed; later rounds start on D50 because of the
        // good answer at the end of the loop.
        env.choose(QStringLiteral("D50"));
        env.choose(QStringLiteral("D30"));
        // Accepts whichever phase follows loading, since what counts after a failure is that the
        // list is empty.
        ASSERT_TRUE(QTest::qWaitFor([&] { return vm->state().phase != BannerState::Phase::loading && env.net.openReplies() == 0; },
                                    10000)) << what;
        EXPECT_TRUE(vm->state().banners.isEmpty()) << what;
        // A later good answer shows again.
        env.service.reply("/api/banner/list", list);
        env.choose(QStringLiteral("D50"));
        ASSERT_TRUE(settledWith(BannerState::Phase::value)) << what;
        EXPECT_EQ(vm->state().banners.size(), 1) << what;
    }
}

TEST_F(BannerViewModelTest, ReleasedWhenNoViewShowsIt)
{
    // No model means no request, so the watch alone decides whether the holder exists.
    env.choose(QString());
    watchBanners();
    EXPECT_TRUE(getBannerProvider().exists());
    watching.reset();
    EXPECT_FALSE(getBannerProvider().exists());
}

} // namespace
