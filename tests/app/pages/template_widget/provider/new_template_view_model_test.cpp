/*
 * Tests the choice of paper for a new label: the type tabs and the paged list of sizes behind
 * them. The fixture selects printer model M1, the view model takes it as its device, and
 * requestNextPage() then loads recent papers or a page from the fake service. Database, network
 * service and providers are shared by the whole process, and the fixture clears just the view
 * models between tests. The paging test counts on there being no recent paper for M1, so it has to
 * stay ahead of the test that adds some.
 */
#include "pages/template_widget/provider/get_type_list.h"
#include "pages/template_widget/provider/new_template_view_model.h"

#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "support/fake_clock.h"
#include "support/fake_service.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

FakeService& fakeService()
{
    // Built on first use and kept until the process ends, so the base URL given to
    // NetService::init() stays valid across the tests.
    static FakeService service;
    return service;
}

// Ids and codes count up from `from`, so rows(5, 40) continues rows(40) with C40. The totals are
// fixed whatever the count, so the tests depend on the number of rows to find the end.
std::string rows(int count, int from = 0)
{
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(from + i) + R"(,"name":"P)" + std::to_string(from + i)
                + R"(","labelWidth":40,"labelHeight":30,"code":"C)" + std::to_string(from + i) + R"(","modelType":"M1","type":1})";
    return R"({"total":99,"pageCount":3,"rows":[)" + list + "]}";
}

class NewTemplateViewModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Static so that the folder outlives this function; an ordinary local would delete the
        // database's directory on return.
        static QTemporaryDir dir;
        ASSERT_TRUE(hiveDB().initDB(dir.path()).ok());
        NetService::init(QString::fromStdString(fakeService().baseUrl()), {});
    }
    NewTemplateViewModelTest()
    {
        PrinterInfoModel model;
        model.deviceName = QStringLiteral("M1");
        // The model is chosen before a test reads the view model, which takes its device from
        // here.
        selectPrinterViewModelProvider().read()->update(model, false);
    }
    // Drops the view models so that pages and the chosen tab do not carry over into the next test.
    ~NewTemplateViewModelTest() override { newTemplateViewModelProvider().clear(); }

    // The creation time is passed in as text, so a test can add papers in an order that differs
    // from their dates.
    static void keepRecent(const QString& device, const QString& createTime, const QString& code, double width = 50)
    {
        TemplateModel m = makeTemplateModel(code);
        m.device = device;
        m.createTime = createTime;
        m.paperCode = code;
        m.width = width;
        newTemplateViewModelProvider().read(false)->addToLastUse(m);
    }

    static bool waitPages(const std::shared_ptr<NewTemplateViewModel>& vm, int pages)
    {
        // Counts answered pages rather than items, since an item count would also depend on the
        // custom entry.
        return QTest::qWaitFor([&] { return vm->pagingController()->state().pages >= pages; }, 5000);
    }

    FakeClock clock;
};

TEST_F(NewTemplateViewModelTest, TypesStartWithRecentAndAllSizes)
{
    fakeService().reply("/api/label/getTypeList/M1", CannedReply::envelope(200, R"([{"id":7,"typeName":"Round"}])"));
    auto types = getTypeListProvider().read(QStringLiteral("M1"));
    auto watch = types->watch([](const TypeListState&) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !types->state().loading; }, 5000));
    const QList<LabelTypeModel> list = types->state().types;
    // One served type follows two built-in ones. These positions are the tab indexes used by the
    // view model: 0 is recent, 1 is all sizes, and served types start at 2.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].typeName, QStringLiteral("lastUse"));
    EXPECT_FALSE(list[0].isAllSize);
    EXPECT_EQ(list[1].typeName, QStringLiteral("allSize"));
    EXPECT_TRUE(list[1].isAllSize);
    EXPECT_EQ(list[2].id, 7);
}

TEST_F(NewTemplateViewModelTest, AllSizesPagesBy40WithTheCustomEntryOnceInFront)
{
    auto vm = newTemplateViewModelProvider().read(true);  // no recent paper of M1 yet
    auto watch = vm->watch([](const NewSizeModel&) {});
    // With no recent paper to show, the view model opens on tab 1 instead of 0.
    EXPECT_EQ(vm->state().typeIndex, 1);
    EXPECT_EQ(vm->dev(), QStringLiteral("M1"));
    fakeService().reply("/api/label/getLabelList", CannedReply::envelope(200, rows(40)));
    vm->pagingController()->requestNextPage();
    ASSERT_TRUE(waitPages(vm, 1));
    TemplatePagingState page = vm->pagingController()->state();
    // 40 rows plus the custom entry. The page is judged full by its rows, so the next key is 2.
    ASSERT_EQ(page.items.size(), 41);
    EXPECT_EQ(page.items.front().name, NewTemplateViewModel::customName());
    EXPECT_EQ(page.items[1].paperCode, QStringLiteral("C0"));
    EXPECT_EQ(page.items[1].device, QStringLiteral("M1"));
    EXPECT_EQ(page.nextPageKey, 2);
    Json body = Json::parse(fakeService().last().body);
    EXPECT_EQ(body["pageNo"], 1);
    EXPECT_EQ(body["pageSize"], 40);
    // For all sizes the key is left out altogether, not sent as 0.
    EXPECT_FALSE(body.contains("typeId"));

    fakeService().reply("/api/label/getLabelList", CannedReply::envelope(200, rows(5, 40)));
    vm->pagingController()->requestNextPage();
    ASSERT_TRUE(waitPages(vm, 2));
    page = vm->pagingController()->state();
    // 41 + 5 = 46, so the custom entry is not added again. Five rows are fewer than the page size
    // of 40, which ends the list.
    EXPECT_EQ(page.items.size(), 46);
    EXPECT_FALSE(page.nextPageKey.has_value());
    EXPECT_EQ(Json::parse(fakeService().last().body)["pageNo"], 2);

    // A service type sends its id; changing the model keeps it but goes back to tab 0 or 1.
    fakeService().reply("/api/label/getLabelList", CannedReply::envelope(200, rows(3)));
    // Changing the type drops the two loaded pages and asks for the first one by itself, which is
    // why waiting for one page works without requestNextPage().
    vm->updateTypeId(7, 2);
    ASSERT_TRUE(waitPages(vm, 1));
    EXPECT_EQ(Json::parse(fakeService().last().body)["typeId"], 7);
    EXPECT_EQ(vm->pagingController()->state().items.size(), 3);  // no custom entry
    vm->updateDev(QStringLiteral("M2"));
    EXPECT_EQ(vm->state().typeId, 7);
    // M2 has no recent paper, so the tab goes from 2 to 1.
    EXPECT_EQ(vm->state().typeIndex, 1);
}

TEST_F(NewTemplateViewModelTest, RecentIsNewestFirstByCreateTimeAndFilteredByDevice)
{
    keepRecent(QStringLiteral("M1"), QStringLiteral("2026-01-02 10:00:00"), QStringLiteral("old"));
    // The device field may list several models separated by commas; this paper belongs to M1 as
    // well as M9.
    keepRecent(QStringLiteral("M1,M9"), QStringLiteral("2026-03-01 09:00:00"), QStringLiteral("new"));
    // The newest date of the four papers, but for another model: it must be filtered out and not
    // lead the list.
    keepRecent(QStringLiteral("X7"), QStringLiteral("2026-04-01 09:00:00"), QStringLiteral("other"));
    keepRecent(QStringLiteral("M1"), QStringLiteral("2026-02-01 09:00:00"), QStringLiteral("mid"));
    // The same paper code again replaces its entry.
    keepRecent(QStringLiteral("M1"), QStringLiteral("2026-01-01 09:00:00"), QStringLiteral("old"), 60);

    auto vm = newTemplateViewModelProvider().read(false);
    auto watch = vm->watch([](const NewSizeModel&) {});
    EXPECT_EQ(vm->state().typeIndex, 0);
    vm->pagingController()->requestNextPage();
    ASSERT_TRUE(waitPages(vm, 1));
    const TemplatePagingState page = vm->pagingController()->state();
    QStringList codes;
    for (const TemplateModel& m : page.items)
        codes << (m.name == NewTemplateViewModel::customName() ? QStringLiteral("custom") : m.paperCode);
    EXPECT_EQ(codes, (QStringList{"custom", "new", "mid", "old"}));
    // The width of 60 comes from the second "old" paper, which shows that the later one took the
    // place of the first.
    EXPECT_EQ(page.items.back().width, 60);
    // Recent papers arrive as one page, so there is no next key.
    EXPECT_FALSE(page.nextPageKey.has_value());
    EXPECT_TRUE(page.items[1].localUUID.isEmpty());

    EXPECT_TRUE(vm->checkHasLastUse(QStringLiteral("M9")));
    EXPECT_TRUE(vm->checkHasLastUse(QString()));  // no model chosen: every entry matches
    EXPECT_FALSE(vm->checkHasLastUse(QStringLiteral("Z")));
}

} // namespace
