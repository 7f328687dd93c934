/*
 * Checks the calls for templates, size and category lists, devices, help links and banners. Each
 * test cans replies on the fake service, runs a call through result<>() and compares the parsed
 * outcome, the recorded path or body, and the messages collected in toasts. Request bodies are
 * compared as text, so key order and number form count too. Many calls turn a failed request into
 * a success with an empty value, so the tests check ok() and emptiness separately. A malformed
 * template row, by contrast, is an error.
 */
#include "net_fixture.h"

#include "manager/net/net_service_template.h"

namespace {

// The smallest row that the list tests accept: width is an integer, height has a fraction and
// isLengthFixed is absent, so conversion and defaults are covered.
const char* kRow = R"({"id":5,"preview":"https://cdn/p.png","name":"L","width":50,"height":30.5})";

TEST_F(NetFixture, TemplateListBodies)
{
    const std::string page = std::string(R"({"total":1,"pageCount":1,"rows":[)") + kRow + "]}";
    service.reply("/api/templateVip/getTmpl2", CannedReply::envelope(200, page));
    service.reply("/api/templateVip/getSysTmpl2", CannedReply::envelope(200, page));

    // Each case pairs a call with the path and body it must produce. Cloud lists ask for 40 rows
    // and send orderBy; system lists ask for 12 and send typeId. Sizes and search text are left
    // out of the body when they are not given, rather than sent as null or empty.
    struct Case {
        const char* name;
        std::function<void(NetDone<QList<TemplateDetails>>)> start;
        const char* path;
        const char* body;
    } cases[] = {
        {"cloud, no search, no sizes",
         [&](auto d) { NetServiceTemplate::getCloudTemplate(net, QStringLiteral("P1"), 1, {}, std::nullopt, d); },
         "/api/templateVip/getTmpl2", R"({"dev":"P1","pageNo":1,"pageSize":40,"orderBy":0})"},
        {"cloud with sizes and search",
         [&](auto d) {
             NetServiceTemplate::getCloudTemplate(net, QStringLiteral("P1"), 2, QStringLiteral("box"),
                                                  QStringList{QStringLiteral("50x30")}, d);
         },
         "/api/templateVip/getTmpl2",
         R"({"dev":"P1","pageNo":2,"pageSize":40,"orderBy":0,"sizeIdStrings":["50x30"],"searchName":"box"})"},
        {"system with category and sizes",
         [&](auto d) {
             NetServiceTemplate::getNetTemplate(net, QStringLiteral("P1"), 1, {}, QStringList{QStringLiteral("40x30")}, 9, d);
         },
         "/api/templateVip/getSysTmpl2", R"({"dev":"P1","pageNo":1,"pageSize":12,"typeId":9,"sizeIdStrings":["40x30"]})"},
    };
    // Both paths answer with the same page, so the checks on the row hold for every case and only
    // path and body vary.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = result<QList<TemplateDetails>>(c.start);
        ASSERT_TRUE(rows.ok()) << rows.error().message.toStdString();
        ASSERT_EQ(rows->size(), 1);
        EXPECT_EQ(rows->at(0).id, 5);
        // The row holds the integer 50, which has to be accepted for a floating-point field.
        EXPECT_EQ(rows->at(0).width, 50.0);
        // The row says nothing about isLengthFixed, so this is the default: 1, not 0.
        EXPECT_EQ(rows->at(0).isLengthFixed, 1);
        EXPECT_EQ(service.last().path, c.path);
        EXPECT_EQ(service.last().body, c.body);
    }
}

TEST_F(NetFixture, TemplateListRowWithoutNameIsAFormatError)
{
    // The envelope itself is a success; only the name is missing from the row.
    service.reply("/api/templateVip/getTmpl2",
                  CannedReply::envelope(200, R"({"total":1,"pageCount":1,"rows":[{"id":1,"preview":"p","width":1,"height":1}]})"));
    const auto rows = result<QList<TemplateDetails>>(
        [&](auto d) { NetServiceTemplate::getCloudTemplate(net, QStringLiteral("P1"), 1, {}, std::nullopt, d); });
    EXPECT_FALSE(rows.ok());
    // The client shows messages for failed requests. This request succeeded and the error arose
    // while reading its rows, so it reaches the caller without a message.
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(NetFixture, TemplateInfoIsMarkedAsHeldByTheService)
{
    TemplateModel sent = makeTemplateModel(QStringLiteral("A"));
    sent.id = 7;
    const std::string label = JsonText::encodeUtf8(sent.toJson());
    service.reply("/api/templateVip/getSysTmpl2/7", CannedReply::envelope(200, label));
    service.reply("/api/templateVip/getTmpl2/7", CannedReply::envelope(200, label));
    // The flag only selects the path; the label has to be read in the same way on both routes.
    for (const bool isSystem : {true, false}) {
        SCOPED_TRACE(isSystem);
        const auto info = result<std::optional<TemplateModel>>(
            [&](auto d) { NetServiceTemplate::getTemplateInfo(net, 7, isSystem, d); });
        ASSERT_TRUE(info.ok()) << info.error().message.toStdString();
        ASSERT_TRUE(info->has_value());
        // Both routes mark the label with 2, the same value that a label fetched by share code
        // gets.
        EXPECT_EQ((*info)->localStorageType, 2);
        EXPECT_EQ((*info)->name, QStringLiteral("A"));
        EXPECT_EQ(service.last().path, isSystem ? "/api/templateVip/getSysTmpl2/7" : "/api/templateVip/getTmpl2/7");
    }
    // No reply is set for id 8, so the request fails. The caller still gets ok() with an empty
    // optional and has to test has_value() before using the label.
    const auto failed = result<std::optional<TemplateModel>>([&](auto d) { NetServiceTemplate::getTemplateInfo(net, 8, true, d); });
    ASSERT_TRUE(failed.ok());
    EXPECT_FALSE(failed->has_value());
}

TEST_F(NetFixture, TemplateEditsAndTheirEmptyValues)
{
    // The data is a bare number, which becomes the qint64 result of the call.
    service.reply("/api/templateVip/myTmpl2", CannedReply::envelope(200, "31"));
    service.reply("/api/templateVip/addSysTmpl", CannedReply::envelope(2009));
    service.reply("/api/templateVip/delMyTmpl", CannedReply::envelope(200));
    service.reply("/api/templateVip/updateMyTmplName", CannedReply::envelope(200, "true"));

    // The body is passed through unchanged: dev stays before width, and 50.0 does not shrink to
    // 50.
    const Json body{{"dev", "P1"}, {"width", 50.0}};
    EXPECT_EQ(*result<qint64>([&](auto d) { NetServiceTemplate::editMyTmpl(net, body, d); }), 31);
    EXPECT_EQ(service.last().body, R"({"dev":"P1","width":50.0})");
    // A refused request gives -1 as its value, and the client has already shown the message for
    // code 2009.
    EXPECT_EQ(*result<qint64>([&](auto d) { NetServiceTemplate::addSysTmpl(net, body, d); }), -1);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("NetworkCode2009")});
    // The service accepts this one but sends no number, which gives -1 too. The value alone
    // therefore cannot tell success from failure.
    EXPECT_EQ(*result<qint64>([&](auto d) { NetServiceTemplate::delMyTmpl(net, 12, d); }), -1);
    // The call takes one id, but the service expects a list, so it goes out as a list of one.
    EXPECT_EQ(service.last().body, R"({"ids":[12]})");
    EXPECT_TRUE(*result<bool>([&](auto d) { NetServiceTemplate::updateMyTmplName(net, 12, QStringLiteral("n"), d); }));
    EXPECT_EQ(service.last().body, R"({"id":12,"name":"n"})");
}

TEST_F(NetFixture, SizeCategoriesAndDeviceNamesInPaths)
{
    const char* sizes = R"([{"width":50,"height":30,"idString":"a"}])";
    // The reply is registered under the name with a plain space, while the recorded path below
    // holds %20: the fake service matches the decoded path and records the raw one.
    service.reply("/api/templateVip/getSizeCategory/P1 Pro", CannedReply::envelope(200, sizes));
    service.reply("/api/templateVip/getPersonalSizeCategory/P1 Pro", CannedReply::envelope(200, sizes));
    for (const bool isSystem : {true, false}) {
        SCOPED_TRACE(isSystem);
        const auto list = result<QList<TemplateSizeModel>>(
            [&](auto d) { NetServiceTemplate::getTemplateSizeCategory(net, QStringLiteral("P1 Pro"), isSystem, d); });
        ASSERT_TRUE(list.ok()) << list.error().message.toStdString();
        ASSERT_EQ(list->size(), 1);
        EXPECT_EQ(list->at(0).idString, QStringLiteral("a"));
        EXPECT_EQ(service.last().path, isSystem ? "/api/templateVip/getSizeCategory/P1%20Pro"
                                                : "/api/templateVip/getPersonalSizeCategory/P1%20Pro");
    }
    // A device name that would change the path sends nothing.
    const size_t before = service.requestCount();
    // The name becomes one part of the path. With "../" it would climb to another address, with
    // '?' the rest would turn into a query, and an empty name would leave the part out. All three
    // give an empty list with ok() true.
    for (const QString& name : {QStringLiteral("../user/cancelAccount"), QStringLiteral("a?b"), QString()}) {
        const auto none = result<QList<TemplateSizeModel>>(
            [&](auto d) { NetServiceTemplate::getTemplateSizeCategory(net, name, true, d); });
        ASSERT_TRUE(none.ok());
        EXPECT_TRUE(none->isEmpty());
    }
    EXPECT_EQ(service.requestCount(), before);
}

TEST_F(NetFixture, CategoryTreeGetsItsAllEntries)
{
    // Food has two children and Toys has none; the two differ in whether they get an entry of
    // their own for "all".
    service.reply("/api/templateVip/getCategory/P1",
                  CannedReply::envelope(200, R"([{"id":3,"name":"Food","children":[{"id":31,"name":"Fruit","children":[]},{"id":32,"name":"Milk","children":[]}]},{"id":4,"name":"Toys","children":[]}])"));
    const auto tree = result<QList<CategoryModel>>([&](auto d) { NetServiceTemplate::getCategory(net, QStringLiteral("P1"), d); });
    ASSERT_TRUE(tree.ok()) << tree.error().message.toStdString();
    // Two categories were sent. The third is the added entry, which stands first and has id 0.
    ASSERT_EQ(tree->size(), 3);
    EXPECT_EQ(tree->at(0).name, QStringLiteral("all_tag"));
    EXPECT_EQ(tree->at(0).id, 0);
    ASSERT_EQ(tree->at(1).children.size(), 3);
    // The entry added inside Food carries Food's own id 3, so choosing it asks for the whole
    // category. The sent children move up by one: Milk goes from index 1 to index 2.
    EXPECT_EQ(tree->at(1).children[0].id, 3);
    EXPECT_EQ(tree->at(1).children[0].parentName, QStringLiteral("Food"));
    // The name is a key of the text catalog and not yet a text for the user.
    EXPECT_EQ(tree->at(1).children[0].name, QStringLiteral("all_tag"));
    EXPECT_EQ(tree->at(1).children[2].id, 32);
    // A category without children gets no added entry, so an empty list still tells that there is
    // no second level.
    EXPECT_TRUE(tree->at(2).children.isEmpty());
    // The icon folder depends on a constant of the application, so the expectation has to choose
    // in the same way.
    EXPECT_EQ(tree->at(0).image, kIsQuorventa ? QStringLiteral("assets/icons/all_tag@2x.png")
                                              : QStringLiteral("assets/druma/icons/all_tag@2x.png"));

    // Only ret 200 counts here; 2018 passes the client but gives no categories.
    service.reply("/api/templateVip/getDeskTemplateTypeList", CannedReply::envelope(2018, R"([{"id":1,"name":"x","children":[]}])"));
    const auto desk = result<QList<CategoryModel>>([&](auto d) { NetServiceTemplate::getDeskTemplateTypeList(net, d); });
    ASSERT_TRUE(desk.ok());
    EXPECT_TRUE(desk->isEmpty());
}

TEST_F(NetFixture, DeviceList)
{
    service.reply("/api/templateVip/getDeviceList", CannedReply::envelope(200, R"([{"deviceName":"P1"}])"));
    const auto list = result<QList<PrinterInfoModel>>([&](auto d) { NetServiceTemplate::getDeviceList(net, d); });
    ASSERT_TRUE(list.ok()) << list.error().message.toStdString();
    ASSERT_EQ(list->size(), 1);
    EXPECT_EQ(list->at(0).deviceName, QStringLiteral("P1"));
    // From here on the same path answers with a failure code; the earlier reply is replaced.
    service.reply("/api/templateVip/getDeviceList", CannedReply::envelope(4001));
    const auto none = result<QList<PrinterInfoModel>>([&](auto d) { NetServiceTemplate::getDeviceList(net, d); });
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->isEmpty());
    // The caller sees a success with an empty list, so this message is the only sign of the
    // failure. Code 4001 has no message of its own here and shows the general one for 500.
    EXPECT_EQ(toasts, QStringList{QStringLiteral("NetworkCode500")});
}

TEST_F(NetFixture, QALinkAndBanners)
{
    // The data is a bare JSON string, which has to arrive without its quotes.
    service.reply("/api/templateVip/getQALink", CannedReply::envelope(200, R"("https://help.example/x")"));
    EXPECT_EQ(*result<QString>([&](auto d) {
        NetServiceTemplate::getQALink(net, QStringLiteral("P1"), QStringLiteral("de"), 0, d);
    }), QStringLiteral("https://help.example/x"));
    EXPECT_EQ(service.last().body, R"({"device":"P1","lang":"de","type":0})");

    CannedReply banners;
    // Here ret comes last, after data, so the envelope must be read by key and not by position.
    banners.body = R"({"data":[{"id":1,"image":"https://b/1.png","intervalTime":3,"linkType":0}],"msg":"ok","ret":200})";
    service.reply("/api/banner/list", banners);
    const auto list = result<QList<Banner>>([&](auto d) { NetServiceTemplate::getBanner(net, QStringLiteral("P1"), 2, d); });
    ASSERT_TRUE(list.ok()) << list.error().message.toStdString();
    ASSERT_EQ(list->size(), 1);
    // A banner without a link keeps an empty optional, distinct from a link that is an empty
    // string.
    EXPECT_FALSE(list->at(0).link.has_value());
    EXPECT_EQ(service.last().body, R"({"dev":"P1","position":2})");

    // On an HTTP failure the link is an empty string with ok() still true, so a caller has to test
    // for emptiness before opening it.
    service.reply("/api/templateVip/getQALink", withStatusOf(500));
    EXPECT_EQ(*result<QString>([&](auto d) {
        NetServiceTemplate::getQALink(net, QStringLiteral("P1"), QStringLiteral("de"), 0, d);
    }), QString());
}

} // namespace
