/*
 * Drives the font list model and the font download model against fake services, so a test decides
 * when and how a request is answered. A call on a model leaves a recorded request in the fake, and
 * the test then runs that request's done callback with a page, a path or nothing. Both models sit
 * behind global providers and use globally installed services, so these are set up and cleared
 * around each test. The two models meet where a download takes its address from the loaded list
 * and where a finished one refreshes the list's watchers.
 */
#include "pages/edit/provider/net/font_data_view_model.h"
#include "pages/edit/provider/net/font_down_view_model.h"

#include "app/l10n/memory_key_value_store.h"
#include "fake_font_services.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FontViewModelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last entry stands in for font registration: it notes the path and reports success,
        // so a path need not lead to a usable font.
        installFontCatalogServices({service, downloader, store, [this](const QString&, const QString& path) {
                                        registered << path;
                                        return true;
                                    }});
        // The providers outlive a single test, so they are reset here to keep lists and running
        // downloads of an earlier test out of this one.
        fontDataViewModelProvider().reset();
        fontDownViewModelProvider().reset();
    }
    void TearDown() override
    {
        // The installed callback holds this fixture's pointer, so the services are replaced with
        // empty ones before the fixture is destroyed.
        fontDataViewModelProvider().reset();
        fontDownViewModelProvider().reset();
        installFontCatalogServices({});
    }
    std::shared_ptr<FontDataViewModel> data() { return fontDataViewModelProvider().read(); }
    std::shared_ptr<FontDownViewModel> downs() { return fontDownViewModelProvider().read(); }

    std::shared_ptr<FakeFontService> service = std::make_shared<FakeFontService>();
    std::shared_ptr<FakeFontDownloader> downloader = std::make_shared<FakeFontDownloader>();
    std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
    QStringList registered;
};

TEST_F(FontViewModelsTest, PagesLoadInOrderWithTheSystemEntryFirst)
{
    data()->loadNextPage();
    data()->loadNextPage();  // one request at a time
    ASSERT_EQ(service->pages.size(), 1u);
    EXPECT_EQ(service->pages[0].pageNo, 1);
    EXPECT_EQ(service->pages[0].pageSize, 40);
    // 40 rows fill the page of 40, so more may follow; with the system entry in front the list has
    // 41.
    service->pages[0].done(fontPageOf(40));
    ASSERT_EQ(data()->state().fonts.size(), 41);
    EXPECT_EQ(data()->state().fonts.front(), systemFontEntry());
    EXPECT_EQ(systemFontEntry().name, QStringLiteral("editor_systemFont"));
    EXPECT_FALSE(data()->state().lastPage);

    data()->loadNextPage();
    ASSERT_EQ(service->pages.size(), 2u);
    EXPECT_EQ(service->pages[1].pageNo, 2);
    // Three rows are fewer than the 40 asked for, which marks the last page. The system entry is
    // not added a second time: 41 + 3 = 44.
    service->pages[1].done(fontPageOf(3, 41));
    EXPECT_EQ(data()->state().fonts.size(), 44);
    EXPECT_TRUE(data()->state().lastPage);
    // After the last page the call asks for nothing, so the request count stays at 2.
    data()->loadNextPage();
    EXPECT_EQ(service->pages.size(), 2u);
}

TEST_F(FontViewModelsTest, FailedPageIsAnErrorAndCanBeAskedAgain)
{
    data()->loadNextPage();
    // An empty optional is the failed answer. Not even the system entry is put in the list, and
    // the page number does not move on, so the next call asks for page 1 again.
    service->pages[0].done(std::nullopt);
    EXPECT_TRUE(data()->state().error);
    EXPECT_TRUE(data()->state().fonts.isEmpty());
    data()->loadNextPage();
    ASSERT_EQ(service->pages.size(), 2u);
    EXPECT_EQ(service->pages[1].pageNo, 1);
}

TEST_F(FontViewModelsTest, RefreshRebuildsWatchersWithTheSameList)
{
    int calls = 0;
    // The subscription must stay in scope for the callback to count. A total of exactly 1 also
    // means that watching and refreshing may not both run it.
    auto sub = fontDataViewModelProvider().watch([&](const FontDataState&) { ++calls; });
    data()->refreshUI();
    EXPECT_EQ(calls, 1);
}

TEST_F(FontViewModelsTest, DownloadAddressComesFromTheRecordTheListOrTheService)
{
    // The list has to be loaded first, because the second case finds its address there. The third
    // is found through the service's records, which are keyed by name.
    data()->loadNextPage();
    service->pages[0].done(QList<FontModel>{font(7, QStringLiteral("Listed"), {}, QStringLiteral("http://list/listed.gz"))});
    service->records.insert(QStringLiteral("Looked"), font(8, QStringLiteral("Looked"), {}, QStringLiteral("http://svc/looked.gz")));
    const struct {
        FontModel record;
        const char* address;  // none: no download starts
    } cases[] = {
        {font(1, QStringLiteral("Own"), {}, QStringLiteral("http://own/own.gz")), "http://own/own.gz"},
        {font(7, QStringLiteral("Listed")), "http://list/listed.gz"},
        {font(8, QStringLiteral("Looked")), "http://svc/looked.gz"},
        {font(9, QStringLiteral("Nowhere")), nullptr},
        {font(9, QString()), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.name.toStdString());
        // Clearing the record lets every case expect exactly one call. The downloads are left
        // unfinished, so each case that starts one needs a name of its own, or it would count as
        // already running.
        downloader->calls.clear();
        downs()->downFont(c.record);
        if (!c.address) {
            EXPECT_TRUE(downloader->calls.empty());
            continue;
        }
        ASSERT_EQ(downloader->calls.size(), 1u);
        EXPECT_EQ(downloader->calls[0].address, QString::fromLatin1(c.address));
        EXPECT_TRUE(downs()->isDownLoading(c.record.name));
    }
}

TEST_F(FontViewModelsTest, FinishedDownloadIsStoredRegisteredAndLeavesTheList)
{
    int refreshes = 0;
    auto sub = fontDataViewModelProvider().watch([&](const FontDataState&) { ++refreshes; });
    const FontModel f = font(3, QStringLiteral("Serif"), {}, QStringLiteral("http://x/serif.gz"));
    downs()->downFont(f);
    downs()->downFont(f);  // already running: left alone
    ASSERT_EQ(downloader->calls.size(), 1u);
    // Finishing does everything in this one call: the name leaves the running downloads, the path
    // is stored under "font_db_" plus the name, the file is registered and the list's watchers are
    // told once.
    downloader->calls[0].done(QStringLiteral("/fonts/Serif.ttf"));
    EXPECT_FALSE(downs()->isDownLoading(QStringLiteral("Serif")));
    EXPECT_TRUE(downs()->hasDownFont(QStringLiteral("Serif")));
    EXPECT_EQ(store->getValue(QStringLiteral("font_db_Serif")), std::optional<QVariant>(QStringLiteral("/fonts/Serif.ttf")));
    EXPECT_EQ(registered, QStringList({QStringLiteral("/fonts/Serif.ttf")}));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(FontViewModelsTest, FailedDownloadLeavesTheListAndStoresNothing)
{
    downs()->downFont(font(3, QStringLiteral("Serif"), {}, QStringLiteral("http://x/serif.gz")));
    // A failed download gives no path, so there is nothing to register and the font does not count
    // as downloaded.
    downloader->calls[0].done(std::nullopt);
    EXPECT_FALSE(downs()->isDownLoading(QStringLiteral("Serif")));
    EXPECT_FALSE(downs()->hasDownFont(QStringLiteral("Serif")));
    EXPECT_TRUE(registered.isEmpty());
}

TEST_F(FontViewModelsTest, FontAlreadyHereIsRegisteredOncePerRun)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Mono.ttf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file will do, since what matters here is that the stored path exists and
    // registration is faked.
    file.close();
    store->addKeyValue(QStringLiteral("font_db_Mono"), path);
    downs()->downFont(font(4, QStringLiteral("Mono")));
    // The second request finds the font already registered in this run, so the path is noted once
    // and nothing is downloaded.
    downs()->downFont(font(4, QStringLiteral("Mono")));
    EXPECT_EQ(registered, QStringList({path}));
    EXPECT_TRUE(downloader->calls.empty());
}

TEST_F(FontViewModelsTest, StoredFontWhoseFileHasGoneIsFetchedAgain)
{
    // A stored path alone is not enough: with no file behind it the font is not registered, and
    // the download starts from the record's own address.
    store->addKeyValue(QStringLiteral("font_db_Mono"), QStringLiteral("/nowhere/Mono.ttf"));
    downs()->downFont(font(4, QStringLiteral("Mono"), {}, QStringLiteral("http://x/mono.gz")));
    EXPECT_TRUE(registered.isEmpty());
    ASSERT_EQ(downloader->calls.size(), 1u);
    EXPECT_EQ(downloader->calls[0].address, QStringLiteral("http://x/mono.gz"));
}

} // namespace
