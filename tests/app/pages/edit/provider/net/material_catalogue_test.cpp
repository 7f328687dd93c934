/*
 * Runs the material category and material list models against canned service replies, a hand-moved
 * clock and a local database. Pages are asked for through the paging controller and arrive later,
 * so the tests wait for loading to end before they look at the rows. Category changes, searches,
 * history picks and favourites all act on that one list. Several tests hold a reply back and let
 * it go late, to show that an outdated page does not reach the rows.
 */
#include "pages/edit/provider/net/catalogue_ids.h"
#include "pages/edit/provider/net/material_category_view_model.h"
#include "pages/edit/provider/net/material_data_view_model.h"

#include "catalogue_fixture.h"
#include "tool/file/file_tool_ex.h"

#include <QFile>
#include <QImage>

namespace {

using namespace CatalogueIds;

class MaterialCatalogueTest : public CatalogueFixture {
protected:
    // The first call also starts a watch on the "L1" model, which keeps it in the provider for the
    // rest of the test; later calls return it without watching again.
    std::shared_ptr<MaterialDataViewModel> data()
    {
        auto vm = materialDataViewModelProvider().read(QStringLiteral("L1"));
        if (!m_watched) {
            m_watch = materialDataViewModelProvider().watch(QStringLiteral("L1"), [](const MaterialDataState&) {});
            m_watched = true;
        }
        return vm;
    }
    void TearDown() override
    {
        // The watch is dropped before the base class takes down what the model works with.
        m_watch = {};
        CatalogueFixture::TearDown();
    }
    // Asks for the next page through the model, as a view does, and waits for it.
    void fetch(MaterialDataViewModel& vm)
    {
        auto& paging = vm.pagingController();
        // A failed ASSERT leaves just this helper, not the calling test, which goes on and fails
        // at its own checks.
        ASSERT_TRUE(paging.canFetchMore({}));
        paging.fetchMore({});
        ASSERT_TRUE(waitFor([&] { return !paging.isLoading(); }));
    }
    QList<qint64> ids(MaterialDataViewModel& vm)
    {
        QList<qint64> out;
        for (const MateriaDataModel& m : vm.pagingController().itemList())
            out << m.id;
        return out;
    }
    MateriaDataModel material(qint64 id, const QString& image = {})
    {
        MateriaDataModel m;
        m.id = id;
        m.image = image.isEmpty() ? QStringLiteral("http://p/%1.png").arg(id) : image;
        return m;
    }
    state::Subscription m_watch;
    bool m_watched = false;
};

TEST_F(MaterialCatalogueTest, CategoriesPutTheFixedOnesInFrontForDesignersAndOthers)
{
    service.reply("/api/materialVip/typeList",
                  CannedReply::envelope(200, R"([{"id":5,"name":"Animals","pid":0,"parentId":0,"children":[]}])"));
    const struct {
        bool designer;
        // The service's single category, 5, comes after the fixed ones. A designer gets kMyDesign
        // as well, between kFavorites and kAll.
        QList<qint64> ids;
    } cases[] = {{false, {kHistory, kFavorites, kAll, 5}}, {true, {kHistory, kFavorites, kMyDesign, kAll, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.designer);
        signIn(c.designer);
        auto vm = materialCategoryViewModelProvider().read(QStringLiteral("L1"));
        // The watch keeps the model in the provider while its request is under way; loading is
        // already true at this point.
        auto sub = vm->watch([](const MaterialCategoryState&) {});
        EXPECT_TRUE(vm->state().loading);
        ASSERT_TRUE(waitFor([&] { return !vm->state().loading; }));
        QList<qint64> got;
        for (const CategoryModel& cat : vm->state().categories)
            got << cat.id;
        EXPECT_EQ(got, c.ids);
        EXPECT_EQ(vm->state().categories.front().name, QStringLiteral("history"));
        EXPECT_EQ(service.last().query, "model=P1%2CBT");
        EXPECT_EQ(vm->selectL1Model.id, kAll);
        // Ending the last watch removes the model from the provider, even though vm still holds
        // it. The next round therefore builds a new one under the other sign-in.
        sub = {};
        EXPECT_FALSE(materialCategoryViewModelProvider().contains(QStringLiteral("L1")));
    }
}

TEST_F(MaterialCatalogueTest, FirstPageOfAllHasThePlaceholderAndCountsIt)
{
    // The placeholder takes one place of the page of 40, so 39 rows make it full and the next key
    // is 2. Counting the service's rows alone would end the list here.
    service.reply("/api/materialVip/materialList", CannedReply::envelope(200, rowsOf(39)));
    auto vm = data();
    fetch(*vm);
    ASSERT_EQ(vm->pagingController().rowCount(), 40);
    EXPECT_EQ(vm->pagingController().itemList().front().image, QStringLiteral("add_local_image"));
    EXPECT_EQ(service.last().body, R"({"pageNo":1,"pageSize":40,"functionId":0,"model":"P1","typeId":0,"word":""})");
    EXPECT_EQ(vm->pagingController().nextPageKey(), std::optional<int>(2));

    // Three rows do not fill page 2, so the list ends at 40 + 3 = 43.
    service.reply("/api/materialVip/materialList", CannedReply::envelope(200, rowsOf(3, 100)));
    fetch(*vm);
    EXPECT_EQ(service.last().body, R"({"pageNo":2,"pageSize":40,"functionId":0,"model":"P1","typeId":0,"word":""})");
    EXPECT_EQ(vm->pagingController().rowCount(), 43);
    EXPECT_FALSE(vm->pagingController().canFetchMore({}));
}

TEST_F(MaterialCatalogueTest, DesignerStartsOnOwnDesignsWithoutThePlaceholder)
{
    // Signing in comes before data(), because the starting category is looked at as soon as the
    // model has been read.
    signIn(true);
    service.reply("/api/materialVip/materialList", CannedReply::envelope(200, rowsOf(2)));
    auto vm = data();
    EXPECT_EQ(vm->typeId(), kMyDesign);
    fetch(*vm);
    EXPECT_EQ(ids(*vm), QList<qint64>({1, 2}));
}

TEST_F(MaterialCatalogueTest, CategoryChangeCancelsThePendingPageAndReloadsAfter100ms)
{
    // This reply is held until releaseHeld(), so page 1 is still pending when the category
    // changes. The reply set below serves the request that follows.
    service.reply("/api/materialVip/materialList", held(CannedReply::envelope(200, rowsOf(40))));
    auto vm = data();
    vm->pagingController().fetchMore({});
    ASSERT_TRUE(waitFor([&] { return service.requestCount() == 1; }));
    service.reply("/api/materialVip/materialList", CannedReply::envelope(200, rowsOf(2, 700)));

    // The change takes effect in two steps: switching turns true at once, while typeId() keeps the
    // old category and no request goes out until 100 ms have passed.
    vm->setTypeId({}, 5);
    EXPECT_TRUE(vm->state().switching);
    EXPECT_EQ(vm->typeId(), kAll);
    clock.advance(99);
    EXPECT_EQ(service.requestCount(), 1u);
    clock.advance(1);
    EXPECT_FALSE(vm->state().switching);
    EXPECT_EQ(vm->typeId(), 5);
    ASSERT_TRUE(waitFor([&] { return !vm->pagingController().isLoading(); }));
    EXPECT_EQ(service.last().body, R"({"pageNo":1,"pageSize":40,"functionId":0,"model":"P1","typeId":5,"word":""})");
    // The old page's 40 rows are let go after the new list is in place. Handling the queued events
    // gives them every chance to arrive, yet the rows stay 700 and 701, and the cancelled request
    // shows no toast.
    service.releaseHeld();
    ASSERT_TRUE(waitFor([&] { return net.requestsAwaitingReply() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ids(*vm), QList<qint64>({700, 701}));
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(MaterialCatalogueTest, PageAskedBeforeASearchIsDropped)
{
    service.reply("/api/materialVip/materialList", held(CannedReply::envelope(200, rowsOf(40))));
    auto vm = data();
    vm->setTypeId({}, 5);
    ASSERT_TRUE(waitFor([&] { return service.requestCount() == 1; }));
    service.reply("/api/materialVip/materialList", CannedReply::envelope(200, rowsOf(1, 900)));
    // A search starts over at page 1 and keeps the category, so the second request carries typeId
    // 5 together with the word. The held page belongs to the list before the search and must not
    // be added when it comes.
    vm->doSearch(QStringLiteral("cat"));
    ASSERT_TRUE(waitFor([&] { return service.requestCount() == 2 && !vm->pagingController().isLoading(); }));
    EXPECT_EQ(service.last().body, R"({"pageNo":1,"pageSize":40,"functionId":0,"model":"P1","typeId":5,"word":"cat"})");
    service.releaseHeld();
    ASSERT_TRUE(waitFor([&] { return net.requestsAwaitingReply() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ids(*vm), QList<qint64>({900}));
    EXPECT_FALSE(vm->pagingController().canFetchMore({}));
}

TEST_F(MaterialCatalogueTest, HistoryShowsTheNewest100AndTheStoreKeepsEveryPick)
{
    auto vm = data();
    for (int i = 1; i <= 105; ++i) {
        // Each pick gets its own millisecond, which makes the newest-first order certain. An empty
        // string from addToHistory() means success.
        clock.advance(1);
        ASSERT_EQ(vm->addToHistory(material(i)), QString());
    }
    clock.advance(1);
    ASSERT_EQ(vm->addToHistory(material(3)), QString());  // used again: moves to the front
    // Picking 3 again updates its entry instead of adding one, so the store still has 105.
    EXPECT_EQ(db.materials().getAllMateriaDataModel().size(), 105);
    vm->setTypeId({}, kHistory);
    EXPECT_EQ(vm->pagingController().rowCount(), 100);
    EXPECT_EQ(ids(*vm).mid(0, 3), QList<qint64>({3, 105, 104}));
    // The 100 rows are 3 and then 105 down to 7 without 3, which is 1 + 99. The entries 1, 2, 4, 5
    // and 6 stay in the store but are not shown.
    EXPECT_EQ(ids(*vm).last(), 7);
    EXPECT_FALSE(vm->pagingController().canFetchMore({}));
    // History comes from the local database, so the service is not asked.
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(MaterialCatalogueTest, PictureFromDiskIsStoredOnceUnderItsDigest)
{
    const QString picked = dir.filePath(QStringLiteral("my photo.PNG"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picked, "PNG"));
    auto vm = data();
    ASSERT_EQ(vm->addToHistory(material(0, picked)), QString());
    clock.advance(5);
    // Both picks have id 0, so the file's digest is what tells that they are the same picture. The
    // single entry takes the time of the second pick.
    ASSERT_EQ(vm->addToHistory(material(0, picked)), QString());
    const QList<MateriaDataModel> stored = db.materials().getAllMateriaDataModel();
    ASSERT_EQ(stored.size(), 1);
    const QString digest = FileToolEX::fileSHA256(picked);
    EXPECT_EQ(stored[0].localHistotyId, digest);
    // The copy is named after the digest and keeps the suffix as the picked file has it, capitals
    // included.
    EXPECT_EQ(stored[0].image, dir.filePath(QStringLiteral("ImageHistory/")) + digest + QStringLiteral(".PNG"));
    EXPECT_TRUE(QFileInfo(stored[0].image).isFile());
    EXPECT_EQ(stored[0].localAddHistotyTime, clock.nowMs());
    // A file that does not exist is answered with a message, not an empty string.
    EXPECT_FALSE(vm->addToHistory(material(0, dir.filePath(QStringLiteral("gone.png")))).isEmpty());
}

TEST_F(MaterialCatalogueTest, FavouritesNeedSignInAndFlipOnlyWhenTheServiceAgrees)
{
    service.reply("/api/materialVip/materialList", CannedReply::envelope(200, rowsOf(2, 1, R"(,"isMyFavorite":1)")));
    auto vm = data();
    fetch(*vm);
    int asked = 0;
    // Nobody is signed in yet, so the callback is run instead of the change: the category stays
    // kAll and the loaded rows, the placeholder and two materials, remain.
    vm->setTypeId([&] { ++asked; }, kFavorites);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(vm->typeId(), kAll);
    EXPECT_EQ(vm->pagingController().rowCount(), 3);

    // The request itself succeeds with code 200, but its data says false. That counts as a
    // refusal: the mark stays, a toast is shown and the reply is kept for the id.
    service.reply("/api/materialVip/favorite/1", CannedReply::envelope(200, "false"));
    vm->collectionMaterial(1);
    EXPECT_EQ(loadingShown, 1);
    ASSERT_TRUE(waitFor([&] { return loadingShown == 0; }));
    // Row 0 is the placeholder, so the material with id 1 is at row 1.
    EXPECT_EQ(vm->pagingController().itemList().at(1).isMyFavorite, 1);
    EXPECT_EQ(catalogueToasts, QStringList({QStringLiteral("TheOperationFailed,pleaseTryAgain")}));
    EXPECT_EQ(vm->favoriteReply(1), std::optional<bool>(false));

    service.reply("/api/materialVip/favorite/1", CannedReply::envelope(200, "true"));
    vm->collectionMaterial(1);
    ASSERT_TRUE(waitFor([&] { return loadingShown == 0 && vm->pagingController().itemList().at(1).isMyFavorite == 0; }));
    EXPECT_EQ(service.last().method, "PUT");

    // In the favourites list an item no longer favoured leaves at once.
    signIn();
    service.reply("/api/materialVip/getMyFavoriteMaterialList", CannedReply::envelope(200, rowsOf(2, 1, R"(,"isMyFavorite":1)")));
    vm->setTypeId({}, kFavorites);
    // The category change waits 100 ms on this clock before it loads, so the clock has to be moved
    // by hand.
    clock.advance(100);
    ASSERT_TRUE(waitFor([&] { return !vm->pagingController().isLoading() && !vm->state().switching; }));
    ASSERT_EQ(ids(*vm), QList<qint64>({1, 2}));
    service.reply("/api/materialVip/favorite/2", CannedReply::envelope(200, "true"));
    vm->collectionMaterial(2);
    ASSERT_TRUE(waitFor([&] { return ids(*vm) == QList<qint64>({1}); }));
}

} // namespace
