/*
 * Checks the label document: how it is created, written to JSON, read back, compared and measured.
 * Most reader tests start from minimalJson, change or remove one key, and pass the result to
 * TemplateModel::fromJson, so a failure points at that key. Text input goes through
 * templateModelFromJson, which can also fail on syntax. Fields kept only on the local machine are
 * accepted by the reader but left out by the writer, which shapes both the round trip and the
 * equality checks. The last tests turn millimetres into printer dots and place the label on its
 * board.
 */
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/base/template_model_ex.h"

#include "common/extension/date_time_extension.h"
#include "support/fake_clock.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// A complete stored document, as the service and template.json carry it.
const char* kStoredDocument = R"({"id":12,"device":"P1","userId":7,"name":"Box","paperType":2,"paperCode":"PC",)"
                              R"("width":40.5,"height":30.0,"cableLength":3,"cableRotation":1,"isCable":1,)"
                              R"("isLengthFixed":0,"preview":"http://p/1.png","ribbonData":"[]","rotation":180,)"
                              R"("createTime":"2024-03-05 14:07:09","updateTime":"2024-03-06 10:00:00",)"
                              R"("updateTimeStamp":1709719200000,"version":6,"hasBg":1,"bg":["a.png","b.png"],)"
                              R"("gap":2.5,"isFixed":true,"bgColorImgStr":"c.png","templateType":[1,3],"language":"en"})";

TemplateModel minimalDocument()
{
    // The creation time is fixed to keep the clock out of these tests. localUUID still differs
    // between calls, so two documents made here are not equal.
    TemplateModel m = makeTemplateModel(QStringLiteral("x"));
    m.createTime = QStringLiteral("2024-03-05 14:07:09");
    return m;
}

Json minimalJson()
{
    return minimalDocument().toJson();
}

} // namespace

TEST(TemplateModelTest, NewDocumentWritesTheTwentySixKeysInOrder)
{
    // The clock must be set before the document is made, because createTime is taken from it.
    FakeClock clock(1709647629000);
    const TemplateModel m = makeTemplateModel();
    // The expected text is computed and not written out, since the same instant reads differently
    // in each time zone.
    const QString createTime = DateTimeExtension::format(QDateTime::fromMSecsSinceEpoch(1709647629000), "yyyy-MM-dd HH:mm:ss");
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(m.createTime).hasMatch());
    EXPECT_EQ(m.createTime, createTime);
    const QString expected =
        QStringLiteral(R"({"id":0,"device":"","userId":0,"name":"","paperType":1,"paperCode":"","width":50.0,)"
                       R"("height":30.0,"cableLength":0,"cableRotation":0,"isCable":0,"isLengthFixed":0,"preview":"",)"
                       R"("ribbonData":"[]","rotation":90,"createTime":"%1","updateTime":"","updateTimeStamp":0,)"
                       R"("version":6,"hasBg":0,"bg":[],"gap":5.0,"isFixed":false,"bgColorImgStr":"",)"
                       R"("templateType":[],"language":""})")
            .arg(createTime);
    // Comparing the whole text also fixes the key order and the form of numbers: a whole width is
    // written 50.0, not 50.
    EXPECT_EQ(templateModelToJson(m), expected);
    EXPECT_EQ(m.localUUID.size(), 36);
    EXPECT_EQ(m.localUUID, m.localUUID.toLower());
    EXPECT_NE(makeTemplateModel().localUUID, m.localUUID);
}

// Elements, frames and labels are told apart by these alone, and stored files carry them.
TEST(TemplateModelTest, NewUUIDsAreDistinctVersionFourUUIDs)
{
    // The fixed 4 marks the version, and the group after it must start with 8, 9, a or b for the
    // variant. Only lowercase digits pass.
    const QRegularExpression form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    QSet<QString> seen;
    for (int i = 0; i < 5000; ++i) {
        const QString id = RecordSupport::newUUID();
        ASSERT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        ASSERT_FALSE(seen.contains(id)) << id.toStdString();
        seen.insert(id);
    }
}

TEST(TemplateModelTest, NewDocumentReadsBackEqualExceptLocalUUID)
{
    const TemplateModel m = makeTemplateModel(QStringLiteral("Label 1"));
    const auto back = templateModelFromJson(templateModelToJson(m));
    ASSERT_TRUE(back.ok()) << back.error().message.toStdString();
    // localUUID is not among the written keys, so it comes back empty. It is cleared in a copy of
    // the original before comparing, because equality takes it into account.
    EXPECT_EQ(back->localUUID, QString());
    EXPECT_EQ(*back, copyWith(m, [](TemplateModel& c) { c.localUUID.clear(); }));
}

TEST(TemplateModelTest, StoredDocumentRoundTripsByteForByte)
{
    const auto m = templateModelFromJson(QString::fromUtf8(kStoredDocument));
    ASSERT_TRUE(m.ok()) << m.error().message.toStdString();
    EXPECT_EQ(m->bg, (QList<QString>{"a.png", "b.png"}));
    EXPECT_EQ(m->templateType, (QList<qint64>{1, 3}));
    // Byte equality needs the writer to keep the key order, the lists and forms such as 30.0;
    // printing 30 would already fail.
    EXPECT_EQ(templateModelToJson(*m), QString::fromUtf8(kStoredDocument));
}

TEST(TemplateModelTest, ReaderAppliesDefaultsAndTruncation)
{
    struct Case {
        const char* name;
        const char* key;
        Json value; // null: the key is removed
        std::function<bool(const TemplateModel&)> check;
    };
    const Case cases[] = {
        {"paperCode missing", "paperCode", nullptr, [](const TemplateModel& m) { return m.paperCode.isEmpty(); }},
        {"id missing", "id", nullptr, [](const TemplateModel& m) { return m.id == 0; }},
        {"paperType 2.9", "paperType", 2.9, [](const TemplateModel& m) { return m.paperType == 2; }},
        {"paperType -2.9", "paperType", -2.9, [](const TemplateModel& m) { return m.paperType == -2; }},
        {"width 40", "width", 40, [](const TemplateModel& m) { return m.width == 40.0; }},
        {"templateType truncated", "templateType", Json::array({1.0, 2.5}),
         [](const TemplateModel& m) { return m.templateType == QList<qint64>{1, 2}; }},
        {"bg null", "bg", nullptr, [](const TemplateModel& m) { return m.bg.isEmpty(); }},
        {"isFixed missing", "isFixed", nullptr, [](const TemplateModel& m) { return !m.isFixed; }},
        {"localStorageType", "localStorageType", 2, [](const TemplateModel& m) { return m.localStorageType == 2; }},
        {"localHistoryPrintDevice", "localHistoryPrintDevice", "PT-1",
         [](const TemplateModel& m) { return m.localHistoryPrintDevice == QString("PT-1"); }},
        {"unknown key ignored", "somethingElse", Json::object(), [](const TemplateModel& m) { return m.name == "x"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json j = minimalJson();
        // A null value here stands for removing the key, so these rows test a missing key and not
        // a stored null.
        if (c.value.is_null())
            j.erase(c.key);
        else
            j[c.key] = c.value;
        const auto m = TemplateModel::fromJson(j);
        ASSERT_TRUE(m.ok()) << m.error().message.toStdString();
        EXPECT_TRUE(c.check(*m));
    }
}

TEST(TemplateModelTest, RequiredKeysAndWrongTypesFailNamingTheKey)
{
    // These keys have no default: a missing one fails the read, unlike id or paperCode, which fall
    // back to 0 and empty text.
    const char* required[] = {"device", "name", "paperType", "width", "height", "cableLength", "cableRotation",
                              "isCable", "isLengthFixed", "preview", "ribbonData", "rotation", "createTime",
                              "updateTime", "updateTimeStamp", "version", "hasBg", "gap"};
    for (const char* key : required) {
        SCOPED_TRACE(key);
        // A key that is present but null must give the same error as an absent one.
        for (bool asNull : {false, true}) {
            Json j = minimalJson();
            if (asNull)
                j[key] = nullptr;
            else
                j.erase(key);
            const auto m = TemplateModel::fromJson(j);
            ASSERT_FALSE(m.ok());
            EXPECT_EQ(m.error().kind, ModelError::Kind::type);
            EXPECT_TRUE(m.error().message.contains(QString("\"%1\"").arg(key))) << m.error().message.toStdString();
        }
    }
    // Values are not converted between types: "50" is no width and 1 is no bool. One bad list
    // element fails the read under the list's key. Numbers of the right kind fail too when they
    // don't fit a signed 64-bit integer, whose maximum is about 9.22e18: 1e300, 9.3e18 and 2^64 -
    // 1.
    const std::pair<const char*, Json> wrong[] = {
        {"id", "1"},          {"device", 3},           {"bg", Json::array({"a", 1})}, {"templateType", Json::array({"1"})},
        {"isFixed", 1},       {"language", false},     {"width", "50"},               {"localUUID", 5},
        {"isPreview", "yes"}, {"localTemplateID", true}, {"bg", "a.png"},             {"paperType", 1e300},
        {"id", 9.3e18},       {"userId", 18446744073709551615ULL},
    };
    for (const auto& [key, value] : wrong) {
        SCOPED_TRACE(std::string(key) + " = " + value.dump());
        Json j = minimalJson();
        j[key] = value;
        const auto m = TemplateModel::fromJson(j);
        ASSERT_FALSE(m.ok());
        EXPECT_EQ(m.error().kind, ModelError::Kind::type);
        EXPECT_TRUE(m.error().message.contains(QString("\"%1\"").arg(key))) << m.error().message.toStdString();
    }
}

TEST(TemplateModelTest, TextReaderTellsFormatFromTypeErrors)
{
    // Valid JSON that is not an object is a type error, while text that can't be parsed is a
    // format error. The 300 nested arrays are balanced, yet count as a format error because the
    // parser limits depth.
    EXPECT_EQ(templateModelFromJson("[]").error().kind, ModelError::Kind::type);
    EXPECT_EQ(templateModelFromJson("{\"id\":").error().kind, ModelError::Kind::format);
    EXPECT_EQ(templateModelFromJson("").error().kind, ModelError::Kind::format);
    EXPECT_EQ(templateModelFromJson(QString(300, '[') + QString(300, ']')).error().kind, ModelError::Kind::format);
}

TEST(TemplateModelTest, LocalFieldsAreReadButNeverWritten)
{
    Json j = minimalJson();
    j["localDirectoryName"] = "abc";
    j["localStorageType"] = 1;
    const auto m = TemplateModel::fromJson(j);
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m->localDirectoryName, "abc");
    EXPECT_EQ(m->localStorageType, 1);
    const Json written = m->toJson();
    // The exact count also catches a local field that isn't named below.
    EXPECT_EQ(written.size(), 26u);
    EXPECT_FALSE(written.contains("localDirectoryName"));
    EXPECT_FALSE(written.contains("localStorageType"));
}

TEST(TemplateModelTest, EqualityHashAndTextCoverEveryField)
{
    const TemplateModel a = minimalDocument();
    // b has to be a copy: a second minimalDocument() would carry another localUUID and differ from
    // the start.
    TemplateModel b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.templateType = {1};
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a), qHash(b));
    // The field is absent in a, shown as null in the text below. Present but empty is a different
    // value, so the two documents must differ.
    b = copyWith(a, [](TemplateModel& c) { c.localHistoryPrintDevice = QString(); });
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.toString().startsWith("TemplateModel(id: 0, device: , userId: 0, name: x, paperType: 1"));
    EXPECT_TRUE(a.toString().contains("width: 50.0, height: 30.0"));
    EXPECT_TRUE(a.toString().endsWith("localHistoryPrintDevice: null, localHistoryPrintTimeMillis: 0, isPreview: false)"));
}

TEST(TemplateModelTest, LabelSizeInPrinterDots)
{
    struct Case {
        double w, h, dotsW, dotsH;
    };
    // Sizes follow 203 dots per inch, rounded to whole dots: 76.2 mm is 3 inches, so 609, where 8
    // dots per mm would give 610. Likewise 300 / 25.4 * 203 = 2397.6 becomes 2398, not 2400. The
    // smallest case, 0.1 mm, is 0.8 dots and becomes 1.
    const Case cases[] = {
        {50, 30, 400, 240}, {40, 30, 320, 240}, {25.4, 25.4, 203, 203}, {0.1, 0.1, 1, 1},
        {76.2, 50.8, 609, 406}, {127, 300, 1015, 2398}, {101.6, 152.4, 812, 1218},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        TemplateModel m = minimalDocument();
        m.width = c.w;
        m.height = c.h;
        EXPECT_EQ(TemplateModelEX::getLabelSize(m), QSizeF(c.dotsW, c.dotsH));
        EXPECT_EQ(TemplateModelEX::getLabelSizeMM(m), QSizeF(c.w, c.h));
    }
}

TEST(TemplateModelTest, BoardGeometry)
{
    TemplateModel m = minimalDocument();
    EXPECT_EQ(TemplateModelEX::getLabelBoradExpansionUISize(m), QSizeF(1920, 1920));
    // The 400 x 240 label is centred on the board: (1920 - 400) / 2 = 760 and (1920 - 240) / 2 =
    // 840. The second point is the opposite corner, not a size.
    EXPECT_EQ(TemplateModelEX::getLabelBgRect(m), QRectF(QPointF(760, 840), QPointF(1160, 1080)));
    m.width = 300;
    m.height = 100;
    // The board is square, with twice the label's longer side: 300 mm is 2398 dots, so 4796. For
    // the small label that would be only 800, and it gets 1920.
    EXPECT_EQ(TemplateModelEX::getLabelBoradExpansionUISize(m), QSizeF(4796, 4796));
    const auto zoom = TemplateModelEX::getLabelScaleZoomInBoard(minimalDocument(), QSizeF(1000, 1000));
    EXPECT_GT(zoom.scale, 0);
    // Both sides must use the same scale, or the label would be distorted.
    EXPECT_DOUBLE_EQ(zoom.newSize.width(), 400 * zoom.scale);
    EXPECT_DOUBLE_EQ(zoom.newSize.height(), 240 * zoom.scale);
}
