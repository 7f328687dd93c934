// The shared JSON reading rules: texts come back exactly as stored.
#include "json_same_kinds.h"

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

// Short texts are read by a quicker parser; what it gives, and what it refuses, must be what the
// nlohmann parser gives for the same text.
TEST(JsonReaderTest, TheQuickReadingOfShortTextsGivesTheParsersOwnValueOrError)
{
    const char* texts[] = {
        // Element records as the writer writes them, and the number forms around them.
        R"({"x":12.345,"y":-45.678,"width":20.0,"height":1e2,"rotation":90,"shape":1,"isDotted":false,"isLock":null})",
        R"({"content":"a\"b\\c\/d\n\u00e9\ud83d\ude00","list":[1,[2,[3,{}]],"",[]],"empty":{}})",
        R"({"a":9223372036854775807,"b":9223372036854775808,"c":-9223372036854775808,"d":18446744073709551615})",
        R"({"a":4.9e-324,"b":2.2250738585072014e-308,"c":1.7976931348623157e308,"d":0.1,"e":-0.0})",
        R"({"a":-0,"b":[-0],"c":-0.5e1})", R"([-0])", "-0", "{\"a\":\t-0}", R"({"day":"2024-03-05","n":-0})",
        R"({"day":"2024-03-05","n":-10})",
        // A repeated key: its first place, its last value.
        R"({"a":1,"b":2,"a":3})",
        "\xEF\xBB\xBF{\"bom\":1}", "  \t\r\n{}  ", "null", "\"text\"", "7",
        // Beyond what simdjson keeps as it is: the nlohmann parser reads them.
        R"({"big":18446744073709551616,"small":-9223372036854775809})",
        // Refused by both.
        R"({"a":1e400})", R"({"a":"\ud800"})", R"({"a":"\udc00\ud800"})", "{\"a\":\"x\ny\"}", "{\"a\":\"\x01\"}",
        "{\"a\":\"\xff\"}", "{\"a\":\"\xed\xa0\x80\"}", R"([1,2,])", R"({"a":01})", R"({"a":1.})", R"({"a":.5})",
        R"({"a":"\x"})", R"({} {})", R"({"a":nul})", "\f{}", "", R"({"a":1,})", R"({"a" 1})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const Json expected = Json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (expected.is_discarded()) {
            EXPECT_THROW(JsonText::parseUtf8(QByteArray(text), "test"), ModelReadError);
            continue;
        }
        const Json read = JsonText::parseUtf8(QByteArray(text), "test");
        EXPECT_TRUE(sameKinds(read, expected)) << read.dump() << " vs " << expected.dump();
        EXPECT_EQ(JsonText::encodeUtf8(read), JsonText::encodeUtf8(expected));
    }
}
