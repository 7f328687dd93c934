/*
 * Checks label, firmware and material calls from the request they send to the model they return.
 * Each test registers a canned reply for a path, starts the call through the fixture's result(),
 * which runs the event loop until the answer arrives, and then compares both the model and the
 * last request the service saw. The reply has to be registered before the call starts.
 */
#include "net_fixture.h"

#include "manager/net/net_service_label.h"
#include "manager/net/net_service_firmware.h"
#include "manager/net/net_service_material_vip.h"

namespace {

TEST_F(NetFixture, LabelTypesAndPapers)
{
    service.reply("/api/label/getTypeList/P1", CannedReply::envelope(200, R"([{"id":2,"typeName":"Round"}])"));
    const auto types = result<QList<LabelTypeModel>>([&](auto d) { NetServiceUser::getTypeList(net, QStringLiteral("P1"), d); });
    ASSERT_TRUE(types.ok());
    ASSERT_EQ(types->size(), 1);
    // The reply leaves out the third field, so it must read as false.
    EXPECT_EQ(types->at(0), (LabelTypeModel{2, QStringLiteral("Round"), false}));

    service.reply("/api/label/getLabelList",
                  CannedReply::envelope(200, R"({"total":1,"pageCount":1,"rows":[{"labelWidth":40,"name":"40x30","bg":["a"]}]})"));
    // The arguments 3 and 2 arrive in the body as pageNo and typeId; the page size of 40 is set by
    // the client, not by the caller.
    const auto papers = result<QList<LabelModel>>([&](auto d) { NetServiceUser::getLabelList(net, QStringLiteral("P1"), 3, 2, d); });
    ASSERT_TRUE(papers.ok()) << papers.error().message.toStdString();
    ASSERT_EQ(papers->size(), 1);
    EXPECT_EQ(papers->at(0).labelWidth, 40.0);
    EXPECT_EQ(papers->at(0).bg, QList<QString>{QStringLiteral("a")});
    EXPECT_EQ(service.last().body, R"({"dev":"P1","pageNo":3,"pageSize":40,"typeId":2})");
}

// A reply without data still succeeds and gives a default model, in which showDialog is true; only
// an explicit false turns it off. Code 2009 gives the same model and also raises a toast. The
// number 12.0 must read as the integer 12.
TEST_F(NetFixture, VersionCheck)
{
    struct Case {
        const char* name;
        CannedReply reply;
        bool hasNewVersion;
        QString version;
        bool showDialog;
        qint64 versionNum;
        QStringList toasts;
    } cases[] = {
        {"new version", CannedReply::envelope(200, R"({"hasNewVersion":true,"version":"1.3.0","versionNum":12.0})"), true,
         QStringLiteral("1.3.0"), true, 12, {}},
        {"no dialog", CannedReply::envelope(200, R"({"showDialog":false})"), false, {}, false, 0, {}},
        {"null data", CannedReply::envelope(200), false, {}, true, 0, {}},
        {"ret 2009", CannedReply::envelope(2009), false, {}, true, 0, {QStringLiteral("NetworkCode2009")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through all rows, so toasts from an earlier row would otherwise be
        // counted again.
        toasts.clear();
        service.reply("/api/firmware/verifyForDesk", c.reply);
        const auto model = result<VersionModel>([&](auto d) { NetServiceFirmware::verifyForDesk(net, QStringLiteral("1.2.0"), d); });
        ASSERT_TRUE(model.ok()) << model.error().message.toStdString();
        EXPECT_EQ(model->hasNewVersion, c.hasNewVersion);
        EXPECT_EQ(model->version, c.version);
        EXPECT_EQ(model->showDialog, c.showDialog);
        EXPECT_EQ(model->versionNum, c.versionNum);
        EXPECT_EQ(toasts, c.toasts);
        EXPECT_EQ(service.last().body, R"({"versionName":"1.2.0"})");
    }
}

TEST_F(NetFixture, MaterialCategoriesAndFavourites)
{
    service.reply("/api/materialVip/typeList", CannedReply::envelope(200, "[]"));
    const auto tree = result<QList<CategoryModel>>(
        [&](auto d) { NetServiceMaterialVip::getMaterialCategory(net, QStringLiteral("P1, P1S"), d); });
    ASSERT_TRUE(tree.ok());
    // The service sent an empty list, so the one category found here is added by the client.
    ASSERT_EQ(tree->size(), 1);
    EXPECT_EQ(tree->at(0).name, QStringLiteral("all_tag"));
    // The comma and the space in the model list must be percent-encoded.
    EXPECT_EQ(service.last().query, "model=P1%2C%20P1S");

    service.reply("/api/materialVip/favorite/12", CannedReply::envelope(200));
    // The star reads the value of the result: a reply without data gives false.
    EXPECT_FALSE(*result<bool>([&](auto d) { NetServiceMaterialVip::collectMaterial(net, 12, d); }));
    EXPECT_EQ(service.last().method, "PUT");
    EXPECT_EQ(service.last().path, "/api/materialVip/favorite/12");
}

} // namespace
