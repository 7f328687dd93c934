/*
 * Drives the lists that load page by page from the fake service, and the category tree that
 * narrows the system list. A test sets the reply for a path, asks for a page and runs the event
 * loop until the status leaves loading: idle means more may follow, lastPage means the end. User
 * and device are read through callbacks of the context, so a test changes them by assigning the
 * fixture's fields. Waiting times run on the fake clock and are stepped through exactly.
 */
#include "library_fixture.h"

#include "pages/template_widget/provider/template_cloud_data_view_model.h"
#include "pages/template_widget/provider/template_net_category_view_model.h"
#include "pages/template_widget/provider/template_net_data_view_model.h"

#include <QSet>

using Status = PagedTemplates::Status;

class PagedListsTest : public LibraryFixture {
protected:
    // Asks for the next page and waits until it has been answered.
    void nextPage(PagedTemplateViewModel& list)
    {
        // loadNextPage() has to set the status before it returns; if loading began later, the wait
        // below would end at once on the old status. A failed ASSERT here leaves this helper but
        // does not stop the calling test.
        list.loadNextPage();
        ASSERT_TRUE(waitFor([&] { return list.state().status != Status::loading; }));
    }
    size_t requestsTo(const std::string& path) const
    {
        size_t n = 0;
        for (const RecordedRequest& r : service.requests())
            n += r.path == path;
        return n;
    }
};

TEST_F(PagedListsTest, CloudListEndsAtAShortPageAndConvertsRows)
{
    signIn(77);
    TemplateCloudDataViewModel cloud(context);
    // The rows carry an empty device and no user, so the fallbacks checked below are put to use.
    service.reply("/api/templateVip/getTmpl2", rows(40, 1, ""));
    nextPage(cloud);
    EXPECT_EQ(cloud.state().status, Status::idle) << cloud.state().error.toStdString();
    ASSERT_EQ(cloud.state().items.size(), 40);
    // The first page was full, so the list cannot know it has ended until this empty one arrives.
    service.reply("/api/templateVip/getTmpl2", rows(0));
    nextPage(cloud);
    EXPECT_EQ(cloud.state().status, Status::lastPage);
    EXPECT_FALSE(cloud.canLoadMore());
    // After the last page a further call is ignored, so the request count stays at 2.
    cloud.loadNextPage();
    EXPECT_EQ(requestsTo("/api/templateVip/getTmpl2"), 2u);
    EXPECT_NE(service.last().body.find(R"("pageNo":2)"), std::string::npos);

    QSet<QString> uuids;
    for (const TemplateModel& label : cloud.state().items) {
        EXPECT_EQ(label.localStorageType, 2);
        EXPECT_EQ(label.device, QStringLiteral("M1"));  // an empty device is the selected model's
        EXPECT_EQ(label.userId, 77);                     // and a missing user the signed-in one
        EXPECT_EQ(label.hasBg, 1);
        EXPECT_FALSE(label.localUUID.isEmpty());
        uuids.insert(label.localUUID);
    }
    // Rows have no UUID of their own; 40 different values show that one is made per row and not
    // shared.
    EXPECT_EQ(uuids.size(), 40);
}

TEST_F(PagedListsTest, SignedOutAsksNothing)
{
    TemplateCloudDataViewModel cloud(context);
    // A reply is ready although none should be fetched: a request sent by mistake would fill the
    // list and be noticed.
    service.reply("/api/templateVip/getTmpl2", rows(40));
    nextPage(cloud);
    EXPECT_EQ(cloud.state().status, Status::lastPage);
    EXPECT_TRUE(cloud.state().items.isEmpty());
    EXPECT_EQ(service.requestCount(), 0u);

    signIn();
    // The list already stands at lastPage, where loadNextPage() does nothing, so a reload is
    // needed to leave that state.
    cloud.reloadData();  // signing in starts the list again
    ASSERT_TRUE(waitFor([&] { return cloud.state().status != Status::loading; }));
    EXPECT_EQ(cloud.state().items.size(), 40);
}

TEST_F(PagedListsTest, ARepeatedFullPageEndsTheList)
{
    signIn();
    TemplateCloudDataViewModel cloud(context);
    service.reply("/api/templateVip/getTmpl2", rows(40));  // the same full page every time
    nextPage(cloud);
    nextPage(cloud);
    // A full page normally promises more, but this one brought no new ids. Without this rule a
    // service that repeats itself would be asked again without end.
    EXPECT_EQ(cloud.state().status, Status::lastPage);
    EXPECT_EQ(cloud.state().items.size(), 40);
    cloud.loadNextPage();
    EXPECT_EQ(service.requestCount(), 2u);
}

TEST_F(PagedListsTest, PagesTheFilterEmptiesAreFollowedSlowerAndSlower)
{
    signIn();
    device = QStringLiteral("M9");  // no row is for this model
    TemplateCloudDataViewModel cloud(context);
    int page = 0;
    // The ids move on by 40 with each call (1 to 40, then 41 to 80), because a repeated page would
    // end the list instead of being filtered empty.
    const auto nextRows = [&] { service.reply("/api/templateVip/getTmpl2", rows(40, 1 + 40 * page++)); };
    nextRows();
    nextPage(cloud);
    EXPECT_TRUE(cloud.state().items.isEmpty());
    EXPECT_EQ(cloud.state().status, Status::idle);  // not at the end yet

    // The grid asks again at once: the request waits 250 ms, then 500 ms.
    nextRows();
    cloud.loadNextPage();
    EXPECT_FALSE(cloud.canLoadMore());
    // One millisecond short of the delay nothing has been sent yet; the next step reaches 250 and
    // releases the request.
    clock.advance(249);
    EXPECT_EQ(service.requestCount(), 1u);
    clock.advance(1);
    // Waiting for idle as well as the count makes sure the answer has been handled, so the next
    // call is not made while the list is still loading.
    ASSERT_TRUE(waitFor([&] { return service.requestCount() == 2u && cloud.state().status == Status::idle; }));
    nextRows();
    cloud.loadNextPage();
    clock.advance(499);
    EXPECT_EQ(service.requestCount(), 2u);
    clock.advance(1);
    ASSERT_TRUE(waitFor([&] { return service.requestCount() == 3u; }));
}

TEST_F(PagedListsTest, AnswersFromBeforeAReloadAreDropped)
{
    signIn();
    TemplateCloudDataViewModel cloud(context);
    // Ids from 100 up tell the held page apart from the reloaded rows 1 to 3.
    CannedReply held = rows(40, 100);
    held.mode = CannedReply::Mode::hold;
    service.reply("/api/templateVip/getTmpl2", held);
    cloud.loadNextPage();
    // The first request must have reached the service before the reply is replaced, or it would be
    // given the three new rows.
    ASSERT_TRUE(waitFor([&] { return service.requestCount() == 1u; }));
    service.reply("/api/templateVip/getTmpl2", rows(3, 1));
    cloud.reloadData();
    service.releaseHeld();
    // Waiting until no request is open gives the late answer its chance to arrive, so the checks
    // below would notice if it were applied.
    ASSERT_TRUE(waitFor([&] { return cloud.state().status == Status::lastPage && net.requestsAwaitingReply() == 0; }));
    ASSERT_EQ(cloud.state().items.size(), 3);
    for (const TemplateModel& label : cloud.state().items)
        EXPECT_LE(label.id, 3);  // none of the held page's rows
}

TEST_F(PagedListsTest, CloudDeleteSucceedsOnlyOnOne)
{
    // The envelope says 200 in the three cases, so success is read from the data. The value 2
    // shows that it must equal 1, not merely differ from 0.
    for (const auto& [data, expected] : {std::pair{"1", true}, std::pair{"0", false}, std::pair{"2", false}}) {
        SCOPED_TRACE(data);
        service.reply("/api/templateVip/delMyTmpl", CannedReply::envelope(200, data));
        std::optional<bool> answer;
        delMyTmpl(net, 5, [&answer](bool ok) { answer = ok; });
        ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, expected);
    }
}

TEST_F(PagedListsTest, SystemListPagesOfTwelveAndTheChosenCategory)
{
    TemplateNetDataViewModel system(context);  // signed out: system labels still load
    service.reply("/api/templateVip/getSysTmpl2", rows(12));
    nextPage(system);
    EXPECT_EQ(system.state().status, Status::idle);
    EXPECT_EQ(service.last().body.find("typeId"), std::string::npos);  // none chosen yet
    EXPECT_NE(service.last().body.find(R"("pageSize":12)"), std::string::npos);

    // 11 rows are one short of the page size, which ends the list at 12 + 11 = 23. The ids start
    // at 13 so that they are not taken for repeats.
    service.reply("/api/templateVip/getSysTmpl2", rows(11, 13));
    nextPage(system);
    EXPECT_EQ(system.state().status, Status::lastPage);
    EXPECT_EQ(system.state().items.size(), 23);

    system.setTypeId(0);  // the all-categories entry asks with 0, from page 1
    ASSERT_TRUE(waitFor([&] { return system.state().status != Status::loading; }));
    EXPECT_NE(service.last().body.find(R"("pageNo":1)"), std::string::npos);
    EXPECT_NE(service.last().body.find(R"("typeId":0)"), std::string::npos);
    // The reply is still the one with 11 rows; a total of 11 and not 34 shows that the earlier
    // pages were dropped.
    EXPECT_EQ(system.state().items.size(), 11);
}

TEST_F(PagedListsTest, CategoryTreeAndChosenCategories)
{
    service.reply("/api/templateVip/getCategory/M1",
                  CannedReply::envelope(200, R"([{"id":3,"name":"Food","children":[{"id":31,"name":"Fruit","children":[]}]},{"id":4,"name":"Toys","children":[]}])"));
    TemplateNetCategoryViewModel categories(context);
    EXPECT_EQ(categories.state().selectL1Model.name, QStringLiteral("all_tag"));
    categories.reloadTree();
    ASSERT_TRUE(waitFor([&] { return !categories.state().loading; }));
    const QList<CategoryModel> tree = categories.state().tree;
    // Two served categories plus the added entry in front, which moves Food to index 1 and Toys to
    // 2.
    ASSERT_EQ(tree.size(), 3);
    EXPECT_EQ(tree[0].name, QStringLiteral("all_tag"));
    ASSERT_EQ(tree[1].children.size(), 2);
    EXPECT_EQ(tree[1].children[0].name, QStringLiteral("all_tag"));
    // The added entry inside Food takes the parent's id 3, so choosing it means the whole of Food.
    EXPECT_EQ(tree[1].children[0].id, 3);

    categories.updateSelectL1Model(tree[1]);
    categories.updateSelectL2Model(tree[1].children[0]);
    EXPECT_EQ(categories.state().selectL2Model.id, 3);
    categories.updateSelectL1Model(tree[2]);
    categories.resetL2Model();
    // Resetting goes back to the general entry, not to one with the id 4 of Toys.
    EXPECT_EQ(categories.state().selectL2Model, TemplateNetCategoryViewModel::allCategoriesEntry());
}
