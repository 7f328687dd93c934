/*
 * Checks the calls that fetch resources, frames, fonts and materials, including what they return
 * when the reply is empty, fails or is cancelled. Most tests register a reply, run the call
 * through the fixture's result() and compare the rows and the request's body or query. The cancel
 * test starts its call by hand instead, because it has to act while the request is still open.
 */
#include "net_fixture.h"

#include "manager/net/cancel_token.h"
#include "manager/net/net_service_material_vip.h"
#include "manager/net/net_service_resource.h"

namespace {

// The first row says isFrame is false and the second leaves it out. Neither says true, so a true
// flag in a result must have been set by the client.
const char* kResourcePage = R"({"ret":200,"msg":"ok","data":{"total":2,"rows":[{"id":1,"image":"a","isFrame":false},{"id":2,"image":"b"}],"pageCount":1}})";

// Takes the complete reply text, envelope included, whereas CannedReply::envelope is given only
// the code and the data.
CannedReply page(const char* body)
{
    CannedReply reply;
    reply.body = body;
    return reply;
}

// Both calls get the same page, yet the rows must be marked as frames only for getFrameList. The
// bodies differ too: resources name the device under model and frames under device. An omitted
// search word is sent as an empty string, and the page size is 80 for both.
TEST_F(NetFixture, ResourceAndFramePages)
{
    service.reply("/api/templateVip/getResourceList", page(kResourcePage));
    service.reply("/api/templateVip/getBorderList", page(kResourcePage));
    struct Case {
        const char* name;
        std::function<void(NetDone<QList<ResourceItem>>)> start;
        const char* path;
        const char* body;
        bool frames;
    } cases[] = {
        {"resources", [&](auto d) { NetServiceTemplate::getResourceList(net, nullptr, QStringLiteral("P1"), 1, 4, {}, d); },
         "/api/templateVip/getResourceList", R"({"model":"P1","pageNo":1,"pageSize":80,"typeId":4,"word":""})", false},
        {"frames", [&](auto d) { NetServiceTemplate::getFrameList(net, nullptr, QStringLiteral("P1"), 2, 4, QStringLiteral("x"), d); },
         "/api/templateVip/getBorderList", R"({"device":"P1","pageNo":2,"pageSize":80,"typeId":4,"word":"x"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = result<QList<ResourceItem>>(c.start);
        ASSERT_TRUE(rows.ok()) << rows.error().message.toStdString();
        ASSERT_EQ(rows->size(), 2);
        EXPECT_EQ(rows->at(0).isFrame, c.frames);
        EXPECT_EQ(rows->at(1).isFrame, c.frames);
        EXPECT_EQ(service.last().path, c.path);
        EXPECT_EQ(service.last().body, c.body);
    }
}

TEST_F(NetFixture, TypeListsAndFonts)
{
    service.reply("/api/templateVip/getResourceTypeList", page(R"({"ret":200,"msg":"ok","data":[{"id":1,"name":"Arrows"}]})"));
    service.reply("/api/templateVip/getBorderTypeList", page(R"({"ret":200,"msg":"ok","data":[]})"));
    const auto types = result<QList<ResourceType>>([&](auto d) { NetServiceTemplate::getResourceTypeList(net, QStringLiteral("P1"), d); });
    ASSERT_TRUE(types.ok());
    ASSERT_EQ(types->size(), 1);
    EXPECT_EQ(service.last().query, "model=P1");
    const auto frameTypes = result<QList<ResourceType>>([&](auto d) { NetServiceTemplate::getFrameTypeList(net, QStringLiteral("P1"), d); });
    ASSERT_TRUE(frameTypes.ok());
    // Frame types are asked for with device, while the resource types above use model.
    EXPECT_EQ(service.last().query, "device=P1");

    service.reply("/api/fontVip/getFontList",
                  CannedReply::envelope(200, R"({"total":1,"pageCount":1,"rows":[{"id":3,"name":"Sans","attachmentUrl":"https://f/s.gz"}]})"));
    const auto fonts = result<QList<FontModel>>([&](auto d) { NetServiceTemplate::getFontList(net, 1, d); });
    ASSERT_TRUE(fonts.ok());
    ASSERT_EQ(fonts->size(), 1);
    EXPECT_EQ(fonts->at(0).attachmentUrl, QStringLiteral("https://f/s.gz"));
    EXPECT_EQ(service.last().body, R"({"pageNo":1,"pageSize":40,"typeId":0})");

    // A success without data means that no such font exists, which is a good result holding no
    // value.
    service.reply("/api/fontVip/getFontInfoByName", CannedReply::envelope(200));
    const auto none = result<std::optional<FontModel>>([&](auto d) { NetServiceTemplate::getFontModel(net, QStringLiteral("Noto Sans"), d); });
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->has_value());
    EXPECT_EQ(service.last().query, "name=Noto%20Sans");
    // A failed request gives the same answer as an unknown font, so a caller of getFontModel
    // cannot tell the two apart.
    service.reply("/api/fontVip/getFontInfoByName", withStatusOf(500));
    const auto failed = result<std::optional<FontModel>>([&](auto d) { NetServiceTemplate::getFontModel(net, QStringLiteral("x"), d); });
    ASSERT_TRUE(failed.ok());
    EXPECT_FALSE(failed->has_value());
}

// Both lists read the same row format, but their requests differ: the material list sends filters
// with its paging, while the favourites send paging alone.
TEST_F(NetFixture, MaterialPages)
{
    const char* rows = R"({"total":1,"pageCount":1,"rows":[{"id":9,"image":"m.png"}]})";
    service.reply("/api/materialVip/materialList", CannedReply::envelope(200, rows));
    service.reply("/api/materialVip/getMyFavoriteMaterialList", CannedReply::envelope(200, rows));
    const auto list = result<QList<MateriaDataModel>>(
        [&](auto d) { NetServiceMaterialVip::getMaterialList(net, nullptr, QStringLiteral("P1"), 1, 5, {}, d); });
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list->at(0).id, 9);
    EXPECT_EQ(service.last().body, R"({"pageNo":1,"pageSize":40,"functionId":0,"model":"P1","typeId":5,"word":""})");
    const auto favourites = result<QList<MateriaDataModel>>(
        [&](auto d) { NetServiceMaterialVip::getMyFavoriteMaterialList(net, nullptr, 2, d); });
    ASSERT_TRUE(favourites.ok());
    EXPECT_EQ(service.last().body, R"({"pageNo":2,"pageSize":40})");
}

// Cancelling must look like an empty page and not like an error, so the result is ok, has no rows
// and shows no toast.
TEST_F(NetFixture, CancelledResourcePageIsEmptyWithoutToast)
{
    CannedReply held = page(kResourcePage);
    // The held reply keeps the request open, so the call cannot finish before the token is
    // cancelled.
    held.mode = CannedReply::Mode::hold;
    service.reply("/api/templateVip/getResourceList", held);
    // The call receives only a pointer to the token, so the token is kept alive here until the
    // outcome has arrived.
    CancelToken token;
    std::optional<ModelResult<QList<ResourceItem>>> outcome;
    NetServiceTemplate::getResourceList(net, &token, QStringLiteral("P1"), 1, 0, {}, [&](auto r) { outcome.emplace(std::move(r)); });
    // Waiting for the request to reach the service makes this a cancel in flight rather than one
    // before sending.
    ASSERT_TRUE(waitFor([&] { return service.requestCount() == 1; }));
    token.cancel();
    ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->ok());
    EXPECT_TRUE((*outcome)->isEmpty());
    EXPECT_TRUE(toasts.isEmpty());
    // Released only after the checks, so the outcome above cannot have come from the reply.
    service.releaseHeld();
}

} // namespace
