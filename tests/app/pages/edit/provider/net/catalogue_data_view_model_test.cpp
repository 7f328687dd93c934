/*
 * Runs the frame and resource catalogues against the fake service and a real local store: their
 * type tabs, paging, type changes, searches and pick histories. A view model is read from its
 * provider by label and device, pages are pulled through its paging controller, and the last
 * request the service saw shows what was asked. Answers arrive through the event loop, so a test
 * waits for loading to end before it looks at the rows.
 */
#include "pages/edit/provider/net/catalogue_ids.h"
#include "pages/edit/provider/net/frame_data_view_model.h"
#include "pages/edit/provider/net/resource_data_view_model.h"
#include "pages/edit/provider/net/resource_type_list_view_model.h"

#include "catalogue_fixture.h"

namespace {

using namespace CatalogueIds;

class CatalogueDataViewModelTest : public CatalogueFixture {
protected:
    // The view models use the installed catalogue services, so they go before the base class takes
    // those away.
    void TearDown() override
    {
        frameDataViewModelProvider().clear();
        resourceDataViewModelProvider().clear();
        CatalogueFixture::TearDown();
    }
    void fetch(CatalogueDataViewModel& vm)
    {
        auto& paging = vm.pagingController();
        // A failed assertion here leaves just this helper; the test that called it goes on.
        ASSERT_TRUE(paging.canFetchMore({}));
        paging.fetchMore({});
        ASSERT_TRUE(waitFor([&] { return !paging.isLoading(); }));
    }
    static QList<qint64> ids(CatalogueDataViewModel& vm)
    {
        QList<qint64> out;
        for (const ResourceItem& item : vm.pagingController().itemList())
            out << item.id;
        return out;
    }
    static ResourceItem item(qint64 id, bool frame)
    {
        ResourceItem i;
        i.id = id;
        i.image = QStringLiteral("http://p/%1.png").arg(id);
        i.isFrame = frame;
        return i;
    }
};

TEST_F(CatalogueDataViewModelTest, TypeTabsPutTheFixedOnesInFront)
{
    service.reply("/api/templateVip/getBorderTypeList", CannedReply::envelope(200, R"([{"id":8,"name":"Lace"}])"));
    // This list fails, so the resource case is left with its fixed tabs.
    service.reply("/api/templateVip/getResourceTypeList", withStatusOf(500));
    const struct {
        bool designer;
        state::Single<ResourceTypeListViewModel>& provider;
        QList<qint64> ids;
        const char* query;
    } cases[] = {
        {false, getFrameTypeListProvider(), {kHistory, kAll, 8}, "device=P1%2CBT"},
        {true, getFrameTypeListProvider(), {kHistory, kMyDesign, kAll, 8}, "device=P1%2CBT"},
        {false, getResourceTypeListProvider(), {kHistory, kAll}, "model=P1%2CBT"},
    };
    for (const auto& c : cases) {
        signIn(c.designer);
        // The subscription keeps the provider alive. Dropping it at the end of the case discards
        // the provider, so the next case fetches again for its own user.
        auto sub = c.provider.watch([](const ResourceTypeListState&) {});
        auto vm = c.provider.read();
        ASSERT_TRUE(waitFor([&] { return !vm->state().loading; }));
        QList<qint64> got;
        for (const ResourceType& t : vm->state().types)
            got << t.id;
        EXPECT_EQ(got, c.ids);
        EXPECT_EQ(service.last().query, c.query);
        sub = {};
        EXPECT_FALSE(c.provider.exists());
    }
}

TEST_F(CatalogueDataViewModelTest, PagesOf80GoOnUntilAShortPage)
{
    // 80 rows fill the page, so there may be more; the empty second page ends the list even though
    // the reply still claims a total of 999.
    service.reply("/api/templateVip/getBorderList", CannedReply::envelope(200, rowsOf(80)));
    auto vm = frameDataViewModelProvider().read({QStringLiteral("L1"), QStringLiteral("P1,BT")});
    EXPECT_EQ(vm->selectTypeModel().id, kAll);
    fetch(*vm);
    // Only the part of the device name before the comma is sent here, while the type lists above
    // send the whole name.
    EXPECT_EQ(service.last().body, R"({"device":"P1","pageNo":1,"pageSize":80,"typeId":0,"word":""})");
    EXPECT_EQ(vm->pagingController().rowCount(), 80);
    EXPECT_TRUE(vm->pagingController().itemList().front().isFrame);
    service.reply("/api/templateVip/getBorderList", CannedReply::envelope(200, rowsOf(0)));
    fetch(*vm);
    EXPECT_EQ(service.last().body, R"({"device":"P1","pageNo":2,"pageSize":80,"typeId":0,"word":""})");
    EXPECT_FALSE(vm->pagingController().canFetchMore({}));

    signIn(true);
    auto designer = resourceDataViewModelProvider().read({QStringLiteral("D1"), QStringLiteral("P1,BT")});
    EXPECT_EQ(designer->selectTypeModel().id, kMyDesign);
}

TEST_F(CatalogueDataViewModelTest, TypeChangeCancelsAndDropsTheStalePage)
{
    // Held back, the first page is still unanswered when the type changes, and its 80 rows must
    // not show up later.
    service.reply("/api/templateVip/getResourceList", held(CannedReply::envelope(200, rowsOf(80))));
    auto vm = resourceDataViewModelProvider().read({QStringLiteral("L1"), QStringLiteral("P1")});
    vm->pagingController().fetchMore({});
    ASSERT_TRUE(waitFor([&] { return service.requestCount() == 1; }));
    service.reply("/api/templateVip/getResourceList", CannedReply::envelope(200, rowsOf(1, 500)));
    vm->updateSelectTypeModel({8, QStringLiteral("Arrows")});
    EXPECT_TRUE(vm->state().switching);
    EXPECT_EQ(vm->selectTypeModel().id, 8);
    clock.advance(100);
    ASSERT_TRUE(waitFor([&] { return service.requestCount() == 2 && !vm->pagingController().isLoading(); }));
    // A search does not cancel, but a page asked for before it is dropped.
    service.reply("/api/templateVip/getResourceList", held(CannedReply::envelope(200, rowsOf(80))));
    vm->pagingController().refresh();
    ASSERT_TRUE(waitFor([&] { return service.requestCount() == 3; }));
    service.reply("/api/templateVip/getResourceList", CannedReply::envelope(200, rowsOf(2, 600)));
    vm->doSearch(QStringLiteral("star"));
    ASSERT_TRUE(waitFor([&] { return service.requestCount() == 4 && !vm->pagingController().isLoading(); }));
    // Lets the late answers in. After the wait and one more pass of the event loop a stale page
    // would have landed, so finding ids 600 and 601 alone shows it was dropped.
    service.releaseHeld();
    ASSERT_TRUE(waitFor([&] { return net.requestsAwaitingReply() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ids(*vm), QList<qint64>({600, 601}));
    EXPECT_EQ(service.last().body, R"({"model":"P1","pageNo":1,"pageSize":80,"typeId":8,"word":"star"})");
}

TEST_F(CatalogueDataViewModelTest, HistoriesAreKeptApartWhollyStoredAndShownNewestHundredFirst)
{
    auto frames = frameDataViewModelProvider().read({QStringLiteral("L1"), QStringLiteral("P1")});
    auto resources = resourceDataViewModelProvider().read({QStringLiteral("L1"), QStringLiteral("P1")});
    for (int i = 1; i <= 103; ++i) {
        // Each pick gets its own time, since the history is ordered by it.
        clock.advance(1);
        ASSERT_TRUE(frames->addToHistory(item(i, true)));
    }
    clock.advance(1);
    ASSERT_TRUE(resources->addToHistory(item(1, false)));  // same id, other catalogue
    clock.advance(1);
    ASSERT_TRUE(frames->addToHistory(item(50, true)));
    // Stored for good: every pick, the one picked twice once.
    EXPECT_EQ(db.resources().getAllResourceModel(true).size(), 103);
    EXPECT_EQ(db.resources().getAllResourceModel(false).size(), 1);

    frames->updateSelectTypeModel({kHistory, QStringLiteral("history")});
    resources->updateSelectTypeModel({kHistory, QStringLiteral("history")});
    EXPECT_EQ(frames->pagingController().rowCount(), 100);
    // Picking 50 again moves it to the front. The other 99 places run from 103 down past 50, so
    // the last one shown is 4, and 1 to 3 are left out.
    EXPECT_EQ(ids(*frames).mid(0, 2), QList<qint64>({50, 103}));
    EXPECT_EQ(ids(*frames).back(), 4);
    EXPECT_EQ(ids(*resources), QList<qint64>({1}));
    EXPECT_FALSE(resources->pagingController().itemList().front().isFrame);
    EXPECT_FALSE(frames->pagingController().canFetchMore({}));
    // Histories come from the local store, without a single request.
    EXPECT_EQ(service.requestCount(), 0u);
}

} // namespace
