/*
 * Follows elements through their stored forms: a list text becomes wrappers, a wrapper's data text
 * becomes a typed record, and the record is wrapped and written again. The wrapper holds the
 * record as JSON text inside JSON, so escaping and number handling have to agree at both levels.
 * The tests cover exact output, error kinds, equality, the frames derived from wrappers, and real
 * numbers at the extremes of a double. Fixtures with every kind of element drive the last two
 * tests.
 */
#include "element_fixtures.h"

#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/models/ribbon/ribbon_bounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(RibbonTransformToolTest, ElementListText)
{
    const RibbonTransformTool& tool = ribbonTransformTool();
    EXPECT_EQ(tool.getRibbonDataToModel("[]")->size(), 0);
    EXPECT_EQ(tool.getRibbonBaseModelToJson({}), "[]");

    // The stored tag of 9 is ignored: tags come out as the place in the list, 0 and then 1. The
    // position 2.8 is cut to 2.
    const QString listText = R"([{"data":"{\"a\":1}","position":3,"type":1,"tag":9}, {"data":"{}","position":2.8,"type":9}])";
    const auto wrappers = tool.getRibbonDataToModel(listText);
    ASSERT_TRUE(wrappers.ok()) << wrappers.error().message.toStdString();
    ASSERT_EQ(wrappers->size(), 2);
    EXPECT_EQ((*wrappers)[0].position, 3);
    EXPECT_EQ((*wrappers)[0].tag, 0);
    EXPECT_EQ((*wrappers)[1].position, 2);
    EXPECT_EQ((*wrappers)[1].tag, 1);
    EXPECT_TRUE((*wrappers)[0].ribbonUUID.isEmpty());
    // The tag isn't written, and elements are joined with a comma and a space.
    EXPECT_EQ(tool.getRibbonBaseModelToJson(*wrappers),
              R"([{"data":"{\"a\":1}","position":3,"type":1}, {"data":"{}","position":2,"type":9}])");
    // Input without the space after the comma is accepted, but the output has it. A stored text in
    // this compact form therefore changes once when it is rewritten.
    const QString compact = R"([{"data":"{}","position":0,"type":1},{"data":"{}","position":1,"type":1}])";
    EXPECT_EQ(tool.getRibbonBaseModelToJson(*tool.getRibbonDataToModel(compact)),
              R"([{"data":"{}","position":0,"type":1}, {"data":"{}","position":1,"type":1}])");

    // Only the text with the missing closing bracket is a format error. The others are valid JSON
    // of the wrong shape: no position, a number as element, an object instead of a list, and data
    // given as an object instead of a string.
    const std::pair<const char*, ModelError::Kind> failures[] = {
        {R"([{"data":"{}","type":1}])", ModelError::Kind::type},
        {R"([{"data":"{}","position":0,"type":1}, 5])", ModelError::Kind::type},
        {R"({"data":"{}"})", ModelError::Kind::type},
        {R"([{"data":"{}","position":0,"type":1})", ModelError::Kind::format},
        {R"([{"data":{},"position":0,"type":1}])", ModelError::Kind::type},
    };
    for (const auto& [text, kind] : failures) {
        SCOPED_TRACE(text);
        const auto result = tool.getRibbonDataToModel(text);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind, kind);
    }
}

TEST(RibbonTransformToolTest, WrappersCarryAttachmentsAndCompareDeeply)
{
    const auto read = EditRibbonBaseModel::fromJson(Json::parse(R"({"data":"{}","position":0,"type":13,"ribbonModelx":{"k":[1,2]}})"));
    ASSERT_TRUE(read.ok());
    ASSERT_TRUE(read->ribbonModelx);
    EditRibbonBaseModel copy = *read;
    EXPECT_EQ(copy, *read);
    EXPECT_EQ(qHash(copy), qHash(*read));
    // A single nested number differs, 3 instead of 2, so equality has to look inside the
    // attachment.
    copy.ribbonModelx = RibbonAttachment{Json::parse(R"({"k":[1,3]})")};
    EXPECT_NE(copy, *read);
    // An attachment can hold raw JSON or a typed record. The two built here are separate objects,
    // so they are equal by content and not by identity.
    copy.ribbonModelx = RibbonAttachment{RibbonModel(ExcelRibbonModel{})};
    EditRibbonBaseModel other = copy;
    other.ribbonModelx = RibbonAttachment{RibbonModel(ExcelRibbonModel{})};
    EXPECT_EQ(copy, other);
    EXPECT_TRUE(read->toString().startsWith("EditRibbonBaseModel(data: {}, position: 0, type: 13"));
    // The attachment is left out of the written text, which means it doesn't survive saving.
    EXPECT_EQ(ribbonWrapModelToJson(*read), R"({"data":"{}","position":0,"type":13})");
}

TEST(RibbonTransformToolTest, AWrappersTextIsWhatTheJsonWriterWritesAndReadsBackToItsData)
{
    // Every character that a record's text can hold, and those it should not: quotes and
    // backslashes to escape, other scripts, a byte-order mark, control characters, halves of
    // surrogate pairs, a character past the basic plane.
    const QString samples[] = {
        QString(),
        QStringLiteral("{}"),
        QStringLiteral(R"({"content":"say \"hi\" \\ back","n":1})"),
        QStringLiteral("\\\"\"\\"),
        QString::fromUtf8("{\"content\":\"Grüße, 漢字, עברית\"}"),
        QString(QChar(0xFEFF)) + QStringLiteral("{}"),
        QStringLiteral("a\nb\tc\rd") + QChar(0x01) + QChar(0x1F) + QChar(0x7F),
        QStringLiteral("\b\f/") + QChar(0x00) + QChar(0x0B) + QChar(0x10) + QChar(0x20) + QChar(0x80) + QChar(0xFFFF),
        QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y") + QChar(0xDC00),
        QString::fromUcs4(U"\U0001F600 smile"),
        QStringLiteral("end\\"),
    };
    // Positions run from -3 upwards, so negative numbers, zero and positive ones are all written.
    // The type is computed after the increment: the first wrapper has position -3 and type 998.
    int position = -3;
    for (const QString& data : samples) {
        SCOPED_TRACE(data.toStdString());
        EditRibbonBaseModel wrapper;
        wrapper.data = data;
        wrapper.position = position++;
        wrapper.type = 1000 + position;
        const QString written = ribbonWrapModelToJson(wrapper);
        // Two routes produce this text, the wrapper's own writer and the general JSON encoder.
        // They must agree character for character, so a change to the escaping in one has to be
        // matched in the other.
        EXPECT_EQ(written, JsonText::encode(wrapper.toJson()));
        // Appending must leave what the string already holds in place, since a list is built up in
        // one string.
        QString appended = QStringLiteral("[1, ");
        appendRibbonWrapJson(appended, wrapper);
        EXPECT_EQ(appended, QStringLiteral("[1, ") + written);
        const auto read = EditRibbonBaseModel::fromJson(JsonText::parse(written, "wrapper"));
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read->position, wrapper.position);
        EXPECT_EQ(read->type, wrapper.type);
        // An unpaired surrogate has no valid UTF-8 form, so an exact return isn't asserted for it.
        // The condition also passes over the emoji, which is a surrogate pair in UTF-16; its
        // position and type are still checked.
        if (std::none_of(data.cbegin(), data.cend(), [](QChar c) { return c.isSurrogate(); }))
            EXPECT_EQ(read->data, data);
    }
}

TEST(RibbonTransformToolTest, WrappingGivesEveryKindItsOwnValue)
{
    const RibbonTransformTool& tool = ribbonTransformTool();
    // The numbers are stored in saved labels, so they are spelled out here instead of being taken
    // from the enum. There is no entry for 12, the empty kind.
    const std::pair<RibbonModel, int> cases[] = {
        {makeTextModel(), 1}, {makeBarcodeModel(), 2}, {makeQrModel(), 3}, {makeFrameModel("f"), 4},
        {makeTimeModel(), 5}, {makeResourceModel("r"), 6}, {makeImageModel(), 7}, {makeTabelModel(), 8},
        {makeShapeModel(), 9}, {makeLineModel(), 10}, {makeSerialModel(), 11}, {ExcelRibbonModel{}, 13},
    };
    for (const auto& [model, type] : cases) {
        SCOPED_TRACE(type);
        const EditRibbonBaseModel wrapper = tool.getRibbonBaseModel(model);
        EXPECT_EQ(wrapper.type, type);
        EXPECT_EQ(wrapper.position, 0);
        EXPECT_EQ(wrapper.tag, 0);
        // 36 characters is a UUID with its hyphens and without braces.
        EXPECT_EQ(wrapper.ribbonUUID.size(), 36);
        EXPECT_NE(wrapper.ribbonUUID, tool.getRibbonBaseModel(model).ribbonUUID);
        EXPECT_EQ(wrapper.data, ribbonModelToJsonText(model));
        const auto back = EditRibbonBaseModelEX::getRibbonModel(wrapper);
        ASSERT_TRUE(back.ok());
        // The decoded record carries the wrapper's id, so the id has to be put into the original
        // before the two can be equal.
        EXPECT_EQ(**back, withRibbonUUID(model, wrapper.ribbonUUID));
    }
}

TEST(RibbonTransformToolTest, UnknownKindsDecodeToNothing)
{
    // An unknown kind is not an error: the result is ok but holds no record. Callers need both
    // checks before they dereference twice.
    for (int type : {12, 0, -1, 99}) {
        SCOPED_TRACE(type);
        EditRibbonBaseModel wrapper;
        wrapper.type = type;
        wrapper.data = "{}";
        wrapper.position = 4;
        wrapper.tag = 2;
        const auto decoded = EditRibbonBaseModelEX::getRibbonModel(wrapper);
        ASSERT_TRUE(decoded.ok());
        EXPECT_FALSE(decoded->has_value());
        // A frame is still returned, with zero width, and it keeps the position and tag of the
        // wrapper.
        const EditRibbonLocationModel frame = EditRibbonBaseModelEX::getLocationModel(wrapper);
        EXPECT_EQ(frame.width, 0);
        EXPECT_EQ(frame.position, 4);
        EXPECT_EQ(frame.tag, 2);
    }
}

TEST(RibbonTransformToolTest, FramesOfElements)
{
    // The spreadsheet record gives an empty frame, while position and tag are taken from the
    // arguments.
    const EditRibbonLocationModel excel = ribbonTransformTool().loadLocationDataFrom(RibbonModel(ExcelRibbonModel{}), 3, 5);
    EXPECT_EQ(excel.x, 0);
    EXPECT_EQ(excel.width, 0);
    EXPECT_EQ(excel.position, 3);
    EXPECT_EQ(excel.tag, 5);
    const EditRibbonBaseModel text = makeBaseTextModel("t");
    EditRibbonBaseModel placed = text;
    placed.position = 2;
    placed.tag = 7;
    const EditRibbonLocationModel frame = EditRibbonBaseModelEX::getLocationModel(placed);
    EXPECT_DOUBLE_EQ(frame.x, 40);
    EXPECT_DOUBLE_EQ(frame.y, 40);
    EXPECT_DOUBLE_EQ(frame.width, 224);
    EXPECT_DOUBLE_EQ(frame.height, 35.2);
    EXPECT_EQ(frame.position, 2);
    EXPECT_EQ(frame.tag, 7);
    EXPECT_FALSE(frame.isFreeDarg);
    EXPECT_NE(frame, EditRibbonBaseModelEX::getLocationModel(placed)); // a new localUUID each time
}

TEST(RibbonTransformToolTest, StoredLabelWithEveryKindReadsAndWritesBackTheSameJson)
{
    const QString stored = labelWithEveryKind();
    const auto label = templateModelFromJson(stored);
    ASSERT_TRUE(label.ok()) << label.error().message.toStdString();
    const auto wrappers = ribbonTransformTool().getRibbonDataToModel(label->ribbonData);
    ASSERT_TRUE(wrappers.ok());
    ASSERT_EQ(wrappers->size(), qsizetype(elementFixtures().size()));

    // Decode every element into its typed record and wrap it again, as saving does.
    QList<EditRibbonBaseModel> saved;
    for (const EditRibbonBaseModel& wrapper : *wrappers) {
        const auto model = EditRibbonBaseModelEX::getRibbonModel(wrapper);
        ASSERT_TRUE(model.ok()) << model.error().message.toStdString();
        ASSERT_TRUE(model->has_value());
        EditRibbonBaseModel again = ribbonTransformTool().getRibbonBaseModel(**model);
        // Wrapping sets the position to 0. Without this line the rewritten list would differ from
        // the stored one.
        again.position = wrapper.position;
        saved.append(again);
    }
    TemplateModel written = *label;
    written.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(saved);
    EXPECT_EQ(written.ribbonData, label->ribbonData);
    EXPECT_EQ(templateModelToJson(written), stored);
}

namespace {

// Where `value` holds a number with a fraction part (a real field), as JSON pointers.
void realFields(const Json& value, const Json::json_pointer& at, std::vector<Json::json_pointer>& found)
{
    // Tests the kind of the number and not its value: 20.0 is collected, 20 is not. Integer fields
    // are thereby left out.
    if (value.is_number_float())
        found.push_back(at);
    else if (value.is_object())
        for (const auto& [key, item] : value.items())
            realFields(item, at / key, found);
    else if (value.is_array())
        for (size_t i = 0; i < value.size(); ++i)
            realFields(value[i], at / i, found);
}

} // namespace

TEST(RibbonTransformToolTest, EveryRealFieldOfEveryKindIsBoundedWhenDecodedAndTheRestKept)
{
    // Each real number an element of each kind carries, at either end of the doubles: it reads as
    // a number a board can lay out, and every other field reads as stored.
    for (const ElementFixture& fixture : elementFixtures()) {
        const Json made = Json::parse(fixture.makerJson);
        // The pointers are gathered from the untouched record, and each round below alters a fresh
        // copy, so one field at a time is extreme.
        std::vector<Json::json_pointer> fields;
        realFields(made, Json::json_pointer(), fields);
        for (const Json::json_pointer& field : fields) {
            for (const double extreme : {1e308, -1e308, 4.9e-324}) {
                SCOPED_TRACE(std::string(fixture.name) + " " + field.to_string() + " " + std::to_string(extreme));
                Json stored = made;
                stored[field] = extreme;
                // The text is wrapped directly, without passing through a typed record, so the
                // extreme number reaches the decoder as stored.
                EditRibbonBaseModel wrapper = ribbonTransformTool().makeBaseModel(JsonText::encode(stored), fixture.type);
                const auto model = EditRibbonBaseModelEX::getRibbonModel(wrapper);
                ASSERT_TRUE(model.ok()) << model.error().message.toStdString();
                Json read = Json::parse(ribbonModelToJsonText(**model).toStdString());
                const double value = read[field].get<double>();
                // The same limit is applied to every real field, whatever narrower range the field
                // may have.
                EXPECT_TRUE(std::isfinite(value) && std::abs(value) <= RibbonBounds::kPositionMm.max) << value;
                // A number inside its range is kept exactly.
                if (std::abs(extreme) < 1)
                    EXPECT_EQ(value, extreme);
                // The field under test is set back to its original value on both sides, so the
                // comparison covers the other fields only. It would show a decoder that altered a
                // neighbour while bounding this one.
                read[field] = made[field];
                stored[field] = made[field];
                EXPECT_EQ(read, stored);
            }
        }
    }
}
