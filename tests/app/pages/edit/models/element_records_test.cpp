// The element records' JSON forms: the makers' texts key by key, the round trip through the
// wrapper, the required keys, defaults, truncation and type errors.
#include "element_fixtures.h"

#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Looks up the maker by fixture name and runs it only now, so a time-dependent maker sees the
// clock the caller has installed. A fixture without an entry here makes at() throw, which fails
// the test. The frame and resource addresses have to equal those in the fixture texts.
QString makerJson(const std::string& kind)
{
    static const std::map<std::string, std::function<QString()>> makers = {
        {"text", [] { return textRibbonModelToJson(makeTextModel()); }},
        {"serial", [] { return serialRibbonModelToJson(makeSerialModel()); }},
        {"time", [] { return timeRibbonModelToJson(makeTimeModel()); }},
        {"barcode", [] { return barcodeRibbonModelToJson(makeBarcodeModel()); }},
        {"qrcode", [] { return qrRibbonModelToJson(makeQrModel()); }},
        {"image", [] { return imageRibbonModelToJson(makeImageModel()); }},
        {"frame", [] { return frameRibbonModelToJson(makeFrameModel("http://f/1.png")); }},
        {"resource", [] { return resourceRibbonModelToJson(makeResourceModel("http://r/1.png")); }},
        {"shape", [] { return shapeRibbonModelToJson(makeShapeModel()); }},
        {"line", [] { return lineRibbonModelToJson(makeLineModel()); }},
        {"table", [] { return tableRibbonModelToJson(makeTabelModel()); }},
        {"excel", [] { return excelRibbonModelToJson(ExcelRibbonModel{}); }},
    };
    return makers.at(kind)();
}

// Goes through a wrapper instead of calling a record's own reader, so the choice of reader by type
// is tested as well. The result has two layers: an error or a value, and inside the value an
// optional record.
ModelResult<std::optional<RibbonModel>> decode(int type, const Json& json)
{
    EditRibbonBaseModel wrapper;
    wrapper.type = type;
    wrapper.data = JsonText::encode(json);
    return EditRibbonBaseModelEX::getRibbonModel(wrapper);
}

Json fixtureJson(const ElementFixture& f)
{
    return Json::parse(f.makerJson);
}

} // namespace

TEST(ElementRecordsTest, MakersWriteTheirKeysInOrder)
{
    // The serial fixture expects timestamp 1700000000, which is this clock value divided by 1000.
    // The clock has to exist before the first maker runs.
    FakeClock clock(1'700'000'000'000);
    for (const ElementFixture& f : elementFixtures()) {
        SCOPED_TRACE(f.name);
        // Compares the raw text, not parsed JSON, because parsing would hide a change in key
        // order.
        EXPECT_EQ(makerJson(f.name), QString::fromUtf8(f.makerJson));
    }
}

TEST(ElementRecordsTest, EveryKindRoundTripsThroughItsWrapper)
{
    for (const ElementFixture& f : elementFixtures()) {
        SCOPED_TRACE(f.name);
        // The identity is given to the wrapper, not written into the element's JSON. The checks
        // below confirm both halves: the decoded record takes the wrapper's ribbonUUID, and
        // writing the record back leaves it out.
        EditRibbonBaseModel wrapper = ribbonTransformTool().makeBaseModel(QString::fromUtf8(f.makerJson), f.type);
        const auto decoded = EditRibbonBaseModelEX::getRibbonModel(wrapper);
        // These two must be ASSERTs, as the lines below dereference both layers.
        ASSERT_TRUE(decoded.ok()) << decoded.error().message.toStdString();
        ASSERT_TRUE(decoded->has_value());
        EXPECT_EQ(int(ribbonTypeOf(**decoded)), f.type);
        EXPECT_EQ(ribbonUUIDOf(**decoded), wrapper.ribbonUUID);
        EXPECT_EQ(ribbonModelToJsonText(**decoded), QString::fromUtf8(f.makerJson));
        EXPECT_FALSE(ribbonModelToJsonText(**decoded).contains("ribbonUUID"));
    }
}

// Works in two passes. First each required key is broken alone in an otherwise complete record, so
// only that key can cause the error. Then all optional keys are removed together, and the record
// must still decode.
TEST(ElementRecordsTest, RequiredKeysMissingOrNullFailNamingTheKey)
{
    for (const ElementFixture& f : elementFixtures()) {
        for (const char* key : f.requiredKeys) {
            SCOPED_TRACE(std::string(f.name) + "." + key);
            // A null value has to fail exactly like an absent key.
            for (bool asNull : {false, true}) {
                // A fresh copy each time, so that one broken key does not carry over into the next
                // check.
                Json j = fixtureJson(f);
                if (asNull)
                    j[key] = nullptr;
                else
                    j.erase(key);
                const auto decoded = decode(f.type, j);
                ASSERT_FALSE(decoded.ok());
                EXPECT_EQ(decoded.error().kind, ModelError::Kind::type);
                // The quotes are part of the search: a bare x would also match inside a longer
                // name such as excelFileName.
                EXPECT_TRUE(decoded.error().message.contains(QString("\"%1\"").arg(key)))
                    << decoded.error().message.toStdString();
            }
        }
        // Every other key may be left out.
        SCOPED_TRACE(f.name);
        Json j = fixtureJson(f);
        for (auto it = j.begin(); it != j.end();) {
            // Compares the key's characters with each listed name, which works because it.key() is
            // a std::string; two char pointers would be compared by address.
            const bool required = std::find_if(f.requiredKeys.begin(), f.requiredKeys.end(),
                                               [&](const char* k) { return it.key() == k; })
                                  != f.requiredKeys.end();
            // erase returns the iterator after the removed entry, and the erased one must not be
            // advanced.
            it = required ? std::next(it) : j.erase(it);
        }
        const auto decoded = decode(f.type, j);
        EXPECT_TRUE(decoded.ok()) << decoded.error().message.toStdString();
    }
}

// Changes one field of a valid fixture per case and expects a type error naming that field. No
// conversion is allowed between kinds of value: 1 is not a bool, and "3" is not a number.
TEST(ElementRecordsTest, WrongTypesAndOutsideNumbersFail)
{
    struct Case {
        const char* kind;
        const char* key;
        Json value;
    };
    // The two large numbers test the range check: 3e10 is beyond a 32-bit integer, and 1e300 is
    // beyond a 64-bit one. For nested data, such as a row that is not an array, the message must
    // still name the outer key.
    const Case cases[] = {
        {"text", "content", 12},
        {"text", "isBold", 1},
        {"text", "fontSize", "3"},
        {"text", "textAlignment", 3e10},
        {"text", "textDir", 1e300},
        {"serial", "incrementValue", "1"},
        {"serial", "startValue", 1},
        {"time", "timestamp", "1700000000"},
        {"time", "realTime", 1},
        {"barcode", "fontSize", "big"},
        {"qrcode", "rotation", "90"},
        {"image", "imageStyle", "1"},
        {"frame", "isMirror", "no"},
        {"resource", "brightness", true},
        {"shape", "isFilled", 0},
        {"line", "lineGap", Json::array()},
        {"table", "dataArray", Json::array({1})},
        {"table", "dataArray", Json::object()},
        {"table", "boardW", "0.4"},
        {"excel", "seletedIndexs", Json::array({"1"})},
        {"excel", "firstRowSelected", "true"},
        {"excel", "sheetModelList", Json::object()},
    };
    std::map<std::string, const ElementFixture*> byName;
    for (const ElementFixture& f : elementFixtures())
        byName[f.name] = &f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "." + c.key + " = " + c.value.dump());
        const ElementFixture& f = *byName.at(c.kind);
        Json j = fixtureJson(f);
        // Replaces the fixture's value, or adds the key where the fixture has none, as with
        // sheetModelList.
        j[c.key] = c.value;
        const auto decoded = decode(f.type, j);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().kind, ModelError::Kind::type);
        EXPECT_TRUE(decoded.error().message.contains(QString("\"%1\"").arg(c.key))) << decoded.error().message.toStdString();
    }
}

// Separates a record's reading defaults from what its maker sets: an empty object gives
// textAlignment 0, while makeTextModel writes 1.
TEST(ElementRecordsTest, TextReadsDefaultsAndTruncates)
{
    const auto empty = textRibbonModelFromJson("{}");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->width, 28);
    EXPECT_EQ(empty->height, 2.9);
    EXPECT_EQ(empty->fontSize, 3);
    EXPECT_EQ(empty->textAlignment, 0);
    // Covers the fields not checked one by one above.
    EXPECT_EQ(*empty, TextRibbonModel{});
    // 2.7 is cut to 2, not rounded to 3, and a null height falls back to its default of 2.9 like a
    // missing one.
    const auto read = textRibbonModelFromJson(R"({"textAlignment":2.7,"fontSize":4,"height":null})");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->textAlignment, 2);
    EXPECT_EQ(read->fontSize, 4.0);
    EXPECT_EQ(read->height, 2.9);
    // The array is valid JSON of the wrong shape, hence a type error; the lone brace cannot be
    // parsed at all, hence a format error.
    EXPECT_EQ(textRibbonModelFromJson("[]").error().kind, ModelError::Kind::type);
    EXPECT_EQ(textRibbonModelFromJson("{").error().kind, ModelError::Kind::format);
}

TEST(ElementRecordsTest, KindSpecificReadingRules)
{
    // Barcode and 2-D code spell their symbology key differently; neither reads the other's.
    Json barcode = Json::parse(elementFixtures()[3].makerJson);
    // The value moves unchanged to the other spelling, so the key's name is the only thing wrong.
    barcode["encodingType"] = barcode["encondingType"];
    barcode.erase("encondingType");
    EXPECT_FALSE(barcodeRibbonModelFromJson(JsonText::encode(barcode)).ok());
    Json qr = Json::parse(elementFixtures()[4].makerJson);
    qr["encondingType"] = qr["encodingType"];
    qr.erase("encodingType");
    EXPECT_FALSE(qrRibbonModelFromJson(JsonText::encode(qr)).ok());

    // Mixes several rules: 5.9 is cut to 5, the integer 3 is accepted for a floating-point field,
    // a null fontSize gives 2.4, and the absent wordSpacing gives 0.
    const auto b = barcodeRibbonModelFromJson(R"({"x":3,"y":0,"width":1,"height":1,"content":"1","encondingType":5.9,"style":1.0,"rotation":null,"fontSize":null})");
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b->encondingType, 5);
    EXPECT_EQ(b->style, 1);
    EXPECT_EQ(b->x, 3.0);
    EXPECT_EQ(b->fontSize, 2.4);
    EXPECT_EQ(b->wordSpacing, 0);

    // 49.9 must give 49, where rounding would give 50. The two absent image settings take the
    // values 127 and 1.
    const auto image = imageRibbonModelFromJson(R"({"x":0,"y":0,"width":1,"height":1,"imageSrc":"a","brightness":49.9,"contrast":0,"extraFlags":0,"imageMode":0})");
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image->brightness, 49);
    EXPECT_EQ(image->imageDanceNum, 127);
    EXPECT_EQ(image->imageStyle, 1);

    // A shape may leave out lineThickness and lineGap and then reads them as 0. A line may not,
    // which is why the similar text for the line reader below is refused.
    const auto shape = shapeRibbonModelFromJson(R"({"x":5,"y":0,"width":1,"height":1,"shape":3.9})");
    ASSERT_TRUE(shape.ok());
    EXPECT_EQ(shape->lineThickness, 0);
    EXPECT_EQ(shape->lineGap, 0);
    EXPECT_EQ(shape->shape, 3);
    EXPECT_FALSE(lineRibbonModelFromJson(R"({"x":5,"y":0,"width":1,"height":1,"shape":6})").ok());
    // The line record writes y before x, unlike the other kinds.
    EXPECT_TRUE(lineRibbonModelToJson(makeLineModel()).startsWith("{\"y\":"));

    // index is read when present but never written back, so it does not survive a round trip.
    const auto serial = serialRibbonModelFromJson(R"({"width":1,"height":1,"x":0,"y":0,"index":5,"timestamp":12.9})");
    ASSERT_TRUE(serial.ok());
    EXPECT_EQ(serial->index, 5);
    EXPECT_EQ(serial->timestamp, 12);
    EXPECT_EQ(serial->fontSize, 0);
    EXPECT_FALSE(serialRibbonModelToJson(*serial).contains("index"));

    // A table cell has no required keys, and its default lineSpacing is 1, not 0.
    const auto cell = TableDetailRibbonModel::fromJson(Json::object());
    ASSERT_TRUE(cell.ok());
    EXPECT_EQ(*cell, TableDetailRibbonModel{});
    EXPECT_EQ(cell->lineSpacing, 1);
}

TEST(ElementRecordsTest, BaseMakersWrapTheirElement)
{
    const EditRibbonBaseModel text = makeBaseTextModel("abc");
    EXPECT_EQ(text.type, 1);
    EXPECT_EQ(text.position, 0);
    EXPECT_EQ(text.tag, 0);
    // A UUID in text form without braces: 32 hex digits and 4 hyphens.
    EXPECT_EQ(text.ribbonUUID.size(), 36);
    const auto content = textRibbonModelFromJson(text.data);
    ASSERT_TRUE(content.ok());
    EXPECT_EQ(content->content, "abc");
    EXPECT_EQ(content->width, 28);
    EXPECT_EQ(content->textAlignment, 1);

    const EditRibbonBaseModel image = makeBaseImageModel("/tmp/p.png", 23.5, 11.8);
    EXPECT_EQ(image.type, 7);
    // Only the path and size come from the arguments; the position and the remaining settings
    // match the image fixture.
    EXPECT_EQ(image.data, R"({"x":5.0,"y":5.0,"width":23.5,"height":11.8,"rotation":0.0,"imageSrc":"/tmp/p.png",)"
                          R"("brightness":50,"contrast":50,"extraFlags":0,"imageMode":0,"isLock":false,)"
                          R"("imageBlackNum":0,"imageDanceNum":127,"imageStyle":1})");
    EXPECT_EQ(makeBaseBarcodeModel().type, 2);
    EXPECT_EQ(makeBaseQrModel().type, 3);
    EXPECT_NE(makeBaseQrModel().ribbonUUID, makeBaseQrModel().ribbonUUID);

    // Two made records differ only in their identity.
    TextRibbonModel a = makeTextModel();
    TextRibbonModel b = makeTextModel();
    // ribbonUUID takes part in equality, so two fresh records differ until one copies the other's.
    EXPECT_NE(a, b);
    b.ribbonUUID = a.ribbonUUID;
    EXPECT_EQ(a, b);
    // Equal records must hash alike, or look-ups in a QHash or QSet would miss them.
    EXPECT_EQ(qHash(a), qHash(b));
}

// Only the file name decides whether an element is bound: a column without a file does not count,
// and a file without a column does.
TEST(ElementRecordsTest, BindingAndAlignmentHelpers)
{
    TextRibbonModel text;
    EXPECT_FALSE(TextRibbonModelEX::hasBindExcel(text));
    text.excelColumnName = "A";
    EXPECT_FALSE(TextRibbonModelEX::hasBindExcel(text));
    text.excelFileName = "f.xlsx";
    text.excelColumnName.clear();
    EXPECT_TRUE(TextRibbonModelEX::hasBindExcel(text));
    QrRibbonModel qr = makeQrModel();
    EXPECT_FALSE(QrRibbonModelEX::hasBindExcel(qr));
    qr.excelFileName = "f.xlsx";
    EXPECT_TRUE(QrRibbonModelEX::hasBindExcel(qr));

    // Values outside 0 to 2 fall back to left, shown here by 3 and -1.
    const std::pair<int, Qt::Alignment> alignments[] = {
        {0, Qt::AlignLeft}, {1, Qt::AlignHCenter}, {2, Qt::AlignRight}, {3, Qt::AlignLeft}, {-1, Qt::AlignLeft}};
    for (const auto& [value, expected] : alignments) {
        SCOPED_TRACE(value);
        // The capture copies value under its own name because, before C++20, a lambda cannot
        // capture a structured binding directly.
        EXPECT_EQ(TextRibbonModelEX::getAlignment(copyWith(text, [value = value](auto& m) { m.textAlignment = value; })), expected);
        SerialRibbonModel serial;
        serial.textAlignment = value;
        EXPECT_EQ(SerialRibbonModelEX::getAlignment(serial), expected);
        TimeRibbonModel time;
        time.textAlignment = value;
        EXPECT_EQ(TimeRibbonModelEX::getAlignment(time), expected);
    }
}
