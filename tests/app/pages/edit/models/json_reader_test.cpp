// The shared JSON reading rules: texts come back exactly as stored.
#include "pages/edit/models/base/json_reader.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/ribbon/text_ribbon_model.h"

#include <gtest/gtest.h>

namespace {

const QString kBom(QChar(0xFEFF));

} // namespace

TEST(JsonReaderTest, ALeadingByteOrderMarkInATextIsKept)
{
    // Escaped and as raw UTF-8 bytes inside the string.
    for (const QByteArray& text : {QByteArray(R"({"content":"\ufeffabc"})"), QByteArray("{\"content\":\"\xEF\xBB\xBF" "abc\"}")}) {
        SCOPED_TRACE(text.toStdString());
        const Json json = JsonText::parseUtf8(text, "test");
        EXPECT_EQ(JsonReader(json, "test").text("content"), kBom + QStringLiteral("abc"));
    }
    EXPECT_EQ(JsonText::qText("\xEF\xBB\xBF"), kBom);
    EXPECT_EQ(JsonText::qText("\xEF\xBB\xBF\xEF\xBB\xBFx"), kBom + kBom + QStringLiteral("x"));
    EXPECT_EQ(JsonText::encode(Json("\xEF\xBB\xBF")), QStringLiteral("\"") + kBom + QStringLiteral("\""));
}

TEST(JsonReaderTest, AnElementTextStartingWithAByteOrderMarkRoundTrips)
{
    const auto read = textRibbonModelFromJson(R"({"x":0,"y":0,"width":1,"height":1,"content":"\ufeffabc"})");
    ASSERT_TRUE(read.ok()) << read.error().message.toStdString();
    EXPECT_EQ(read->content, kBom + QStringLiteral("abc"));

    TextRibbonModel text = makeTextModel();
    text.content = kBom + QStringLiteral("k");
    const auto back = textRibbonModelFromJson(textRibbonModelToJson(text));
    ASSERT_TRUE(back.ok()) << back.error().message.toStdString();
    EXPECT_EQ(back->content, text.content);
}
