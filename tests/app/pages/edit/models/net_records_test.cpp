/*
 * Feeds small JSON texts to the readers of font, material, resource reply and spreadsheet item
 * records and checks the values that come out. Three of the records are also written again and
 * compared as whole text, which pins key order and defaults as well as values. The cases
 * concentrate on loose input: fractional numbers in integer fields, null or absent keys, and the
 * keys whose absence makes a read fail.
 */
#include "pages/edit/models/net/cloud_excel_item.h"
#include "pages/edit/models/net/font_model.h"
#include "pages/edit/models/net/materia_data_model.h"
#include "pages/edit/models/net/resource_list_response.h"
#include "pages/edit/models/net/resource_type_list_response.h"

#include <gtest/gtest.h>

TEST(NetRecordsTest, FontModel)
{
    // Fractions are cut, not rounded: 2.7 in the list becomes 2, and 1.0 becomes 1.
    const auto font = FontModel::fromJson(Json::parse(R"({"id":3,"name":"Serif","fontTypeIdList":[1.0,2.7]})"));
    ASSERT_TRUE(font.ok());
    EXPECT_EQ(font->fontTypeIdList, (QList<qint64>{1, 2}));
    // The comparison is on text, so moving a key in the writer breaks it. Keys the input lacked
    // are written as empty strings.
    EXPECT_EQ(JsonText::encode(font->toJson()),
              R"({"id":3,"name":"Serif","attachment":"","attachmentUrl":"","code":"","image":"","fontTypeIds":"",)"
              R"("fontTypeIdList":[1,2],"copyright":"","protocolName":"","protocolLink":""})");
    EXPECT_EQ(*FontModel::fromJson(font->toJson()), *font);
    EXPECT_FALSE(FontModel::fromJson(Json::parse(R"({"name":1})")).ok());
}

TEST(NetRecordsTest, MaterialDefaultsItsImageToString)
{
    // An absent key and an explicit null must both end in the default.
    for (const char* text : {R"({"id":1})", R"({"id":1,"image":null})"}) {
        SCOPED_TRACE(text);
        const auto m = MateriaDataModel::fromJson(Json::parse(text));
        ASSERT_TRUE(m.ok());
        EXPECT_EQ(m->image, "String");
    }
    EXPECT_EQ(MateriaDataModel{}.image, "String");
    EXPECT_EQ(JsonText::encode(MateriaDataModel{}.toJson()),
              R"({"id":0,"width":0,"height":0,"density":0,"favoriteNum":0,"image":"String","isMyFavorite":0,"style":0,)"
              R"("localAddHistotyTime":0,"localHistotyId":""})");
}

TEST(NetRecordsTest, ResourceRepliesNeedTheirKeys)
{
    const auto reply = resourceListResponseFromJson(
        R"({"ret":0,"msg":"ok","data":{"total":2,"pageCount":1,"rows":[{"id":1,"image":"a"},{"id":2.0,"image":"b","isFrame":true,"typeIds":"3"}]}})");
    ASSERT_TRUE(reply.ok()) << reply.error().message.toStdString();
    ASSERT_EQ(reply->data.rows.size(), 2);
    EXPECT_FALSE(reply->data.rows[0].isFrame);
    EXPECT_FALSE(reply->data.rows[0].typeIds);
    EXPECT_TRUE(reply->data.rows[1].isFrame);
    // One rule is broken per text: null data, no rows, a row without an id, and ret given as a
    // string.
    const char* failing[] = {
        R"({"ret":0,"msg":"ok","data":null})",
        R"({"ret":0,"msg":"ok","data":{"total":0,"pageCount":0}})",
        R"({"ret":0,"msg":"ok","data":{"total":0,"pageCount":0,"rows":[{"image":"a"}]}})",
        R"({"ret":"0","msg":"ok","data":{"total":0,"pageCount":0,"rows":[]}})",
    };
    for (const char* text : failing) {
        SCOPED_TRACE(text);
        EXPECT_EQ(resourceListResponseFromJson(text).error().kind, ModelError::Kind::type);
    }
    const auto types = resourceTypeListResponseFromJson(R"({"ret":0,"msg":"","data":[{"id":1,"name":"A"}]})");
    ASSERT_TRUE(types.ok());
    EXPECT_EQ(types->data.size(), 1);
    EXPECT_FALSE(resourceTypeListResponseFromJson(R"({"ret":0,"msg":"","data":[{"id":1}]})").ok());
}

TEST(NetRecordsTest, CloudExcelItem)
{
    CloudExcelItem local;
    local.originalName = "a.xlsx";
    local.size = 12000;
    local.timestamp = 1700000000000;
    local.isLocalFile = true;
    local.hiveId = "h";
    const Json written = local.toJson();
    EXPECT_EQ(JsonText::encode(written),
              R"({"userId":null,"code":"","createTime":null,"fileName":null,"fileSize":null,"id":0,)"
              R"("originalName":"a.xlsx","size":12000,"timestamp":1700000000000,"isLocalFile":true,"hiveId":"h",)"
              R"("select":false,"listViewId":""})");
    // The unset fields were written as null, so the reader has to take null back as unset for the
    // two records to be equal.
    EXPECT_EQ(*CloudExcelItem::fromJson(written), local);
    // The sizes arrive as reals here: 12.0 reads as 12 and 3.5 as 3.
    const auto service = CloudExcelItem::fromJson(Json::parse(R"({"id":4,"fileSize":12.0,"size":3.5})"));
    ASSERT_TRUE(service.ok());
    EXPECT_EQ(service->fileSize, 12);
    EXPECT_EQ(service->size, 3);
    EXPECT_FALSE(service->isLocalFile);
    EXPECT_TRUE(service->code.isEmpty());
}
