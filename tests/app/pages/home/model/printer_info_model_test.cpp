/*
 * Checks how a printer record is read from JSON and written back, alone and inside the reply
 * envelope. A record needs only its deviceName; absent fields get defaults, while a value of the
 * wrong type fails the whole parse.
 */
#include "pages/home/model/printer_info_model_req.h"

#include <gtest/gtest.h>

TEST(PrinterInfoModelTest, NameAloneGivesDefaultsAndAllKeysBack)
{
    auto m = PrinterInfoModel::fromJson(Json::parse(R"({"deviceName":"Q1"})"));
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m->dpi, 0);
    // The field is optional, yet a missing key gives 0 and not nullopt.
    EXPECT_EQ(m->sort, std::optional<qint64>(0));
    EXPECT_TRUE(m->printingHeightList.isEmpty());
    const Json json = m->toJson();
    // Keys absent from the input are written as well, so one key in gives 49 out.
    ASSERT_EQ(json.size(), 49u);
    EXPECT_EQ(json.begin().key(), "deviceName");
    EXPECT_EQ((--json.end()).key(), "printingHeightList");
    EXPECT_EQ(PrinterInfoModel::fromJson(json).value(), m.value());
}

TEST(PrinterInfoModelTest, NumbersAndTypeErrors)
{
    auto m = PrinterInfoModel::fromJson(
        Json::parse(R"({"deviceName":"Q","dpi":203.0,"defaultTemplateWidth":50,"printingHeightList":[{"labelHeight":12}]})"));
    ASSERT_TRUE(m.ok());
    // 203.0 is accepted as the integer 203, but the string "203" is refused below.
    EXPECT_EQ(m->dpi, 203);
    EXPECT_EQ(m->defaultTemplateWidth, 50.0);
    EXPECT_EQ(m->printingHeightList, (QList<PrintingHeightList>{{12, 0}}));
    for (const char* bad : {R"({"deviceName":null})", R"({})", R"({"deviceName":"Q","dpi":"203"})"})
        EXPECT_FALSE(PrinterInfoModel::fromJson(Json::parse(bad)).ok()) << bad;
    PrinterInfoModel a = m.value(), b = m.value();
    a.printingHeightList = {{1, 2}, {3, 4}};
    b.printingHeightList = {{3, 4}, {1, 2}};
    // The same two entries in another order make the records unequal.
    EXPECT_NE(a, b);
}

TEST(PrinterInfoModelTest, Envelope)
{
    // Fails for the missing msg, even though data is a valid empty list.
    EXPECT_FALSE(printerInfoModelReqFromJson(QStringLiteral(R"({"ret":1,"data":[]})")).ok());
    auto req = printerInfoModelReqFromJson(QStringLiteral(R"({"ret":1,"msg":"","data":[{"deviceName":"A"}]})"));
    ASSERT_TRUE(req.ok());
    EXPECT_EQ(req->data.size(), 1);
    // A single entry without deviceName fails the whole reply.
    EXPECT_FALSE(printerInfoModelReqFromJson(QStringLiteral(R"({"ret":1,"msg":"","data":[{}]})")).ok());
}
