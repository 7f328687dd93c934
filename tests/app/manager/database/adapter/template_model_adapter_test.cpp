/*
 * Checks how a label is stored as a record and read back. The tests either send a filled
 * TemplateModel through the fixture's write and roundTrip, or build a body by hand from index and
 * value pairs under stored id 32 and pass it to read. The hand-made bodies have gaps, loosely
 * typed numbers, extreme sizes or missing bytes, and the assertions settle which of them are
 * repaired and which are refused.
 */
#include "adapter_test_support.h"

#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/base/template_model_bounds.h"

#include <cmath>
#include <limits>

using hive::HiveValue;

namespace {

// Fields such as localTemplateID (99, not 0) and isPreview (true, not false) differ from what a
// missing field reads as, so a field the adapter dropped would make the round trip unequal.
TemplateModel fullTemplate()
{
    TemplateModel m;
    m.id = 7;
    m.device = QStringLiteral("Q1");
    m.userId = 3;
    m.name = QStringLiteral("Etikett ✓");
    m.paperType = 2;
    m.paperCode = QStringLiteral("P-40");
    m.width = 40.5;
    m.height = 30;
    m.cableLength = 10;
    m.cableRotation = 1;
    m.isCable = 1;
    m.isLengthFixed = 1;
    m.preview = QStringLiteral("https://x/p.png");
    m.ribbonData = QStringLiteral(R"([{"type":1}])");
    m.rotation = 90;
    m.createTime = QStringLiteral("2024-01-02 03:04:05");
    m.updateTime = QStringLiteral("2024-01-03 03:04:05");
    m.updateTimeStamp = 1704250000000;
    m.version = 6;
    m.hasBg = 1;
    m.bg = {QStringLiteral("a.png"), QStringLiteral("b.png")};
    m.gap = 2.5;
    m.isFixed = true;
    m.bgColorImgStr = QStringLiteral("#fff");
    m.templateType = {1, 5};
    m.language = QStringLiteral("de");
    m.localUUID = QStringLiteral("uuid");
    m.localShareID = QStringLiteral("share");
    m.localDirectoryName = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    m.localStorageType = 1;
    m.localTemplateID = 99;
    m.localHistoryPrintNum = 4;
    m.localHistoryPrintDevice = QStringLiteral("Office printer");
    m.localHistoryPrintTimeMillis = 1704250000001;
    m.isPreview = true;
    return m;
}

// The required fields of a label, everything else left out.
std::initializer_list<std::pair<quint8, HiveValue>> requiredOnly()
{
    // An initializer_list only points at its elements. Being static keeps the array behind it
    // alive, so the copy returned here stays valid; a local list would dangle as soon as the
    // function returned.
    static const std::initializer_list<std::pair<quint8, HiveValue>> pairs = {
        {33, "d"}, {35, "n"}, {36, 1}, {38, 50.0}, {39, 30.0}, {40, 0}, {41, 0}, {42, 0}, {43, 0}, {44, ""},
        {45, "[]"}, {46, 0}, {47, "c"}, {48, "u"}, {49, 0}, {50, 6}, {51, 0}, {53, 5.0}};
    return pairs;
}

} // namespace

using TemplateModelAdapterTest = AdapterFixture;

TEST_F(TemplateModelAdapterTest, EveryFieldRoundTrips)
{
    const TemplateModel m = fullTemplate();
    const QByteArray bytes = write(m);
    // A record opens with its stored id, 32, followed by the number of fields, 35, and then the
    // index of the first field.
    EXPECT_EQ(quint8(bytes[0]), 32);
    EXPECT_EQ(quint8(bytes[1]), 35);
    EXPECT_EQ(quint8(bytes[2]), 32); // the indices begin at 32
    EXPECT_EQ(roundTrip(m), m);

    TemplateModel nulls = m;
    nulls.localTemplateID.reset();
    nulls.localHistoryPrintDevice.reset();
    const TemplateModel back = roundTrip(nulls);
    // The two optionals differ on purpose: an empty localTemplateID comes back as 0, while an
    // empty localHistoryPrintDevice stays empty. Code that compares a label with its stored form
    // must allow for the first.
    EXPECT_EQ(back.localTemplateID, std::optional<qint64>(0));
    EXPECT_EQ(back.localHistoryPrintDevice, std::nullopt);
}

TEST_F(TemplateModelAdapterTest, MissingFieldsTakeTheirDefaults)
{
    auto m = read<TemplateModel>(body(32, requiredOnly()));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->localTemplateID, std::optional<qint64>(0));
    EXPECT_FALSE(m->isPreview);
    EXPECT_TRUE(m->bg.isEmpty());
    EXPECT_TRUE(m->templateType.isEmpty());
    EXPECT_EQ(m->paperCode, QString());
    EXPECT_EQ(m->width, 50.0);

    // null at 57 and 68, a general list for 72, integers given as reals, an unknown index.
    auto n = read<TemplateModel>(body(32, {{33, "d"}, {35, "n"}, {36, 2.9}, {38, 50}, {39, 30}, {40, -2.9}, {41, 0},
                                           {42, 0}, {43, 0}, {44, ""}, {45, "[]"}, {46, 0}, {47, "c"}, {48, "u"},
                                           {49, 0}, {50, 6}, {51, 0}, {53, 5}, {57, HiveValue()}, {68, HiveValue()},
                                           {72, hive::ValueList{{HiveValue(4)}}}, {200, "ignored"}, {35, "later"}}));
    ASSERT_TRUE(n);
    // Reals are cut towards zero, not rounded: 2.9 becomes 2 and -2.9 becomes -2. In the other
    // direction the integer 50 is accepted for width and reads as 50.0.
    EXPECT_EQ(n->paperType, 2);
    EXPECT_EQ(n->cableLength, -2);
    EXPECT_EQ(n->width, 50.0);
    EXPECT_EQ(n->localTemplateID, std::optional<qint64>(0));
    EXPECT_FALSE(n->isPreview);
    EXPECT_EQ(n->templateType, QList<qint64>{4});
    // Index 35 appears twice in the body, first as "n" and at the end as "later"; the last one
    // wins. Index 200, which the adapter does not know, is skipped without failing the read.
    EXPECT_EQ(n->name, QStringLiteral("later"));
}

TEST_F(TemplateModelAdapterTest, SizesNoBoardCanDrawAreBoundedWhenRead)
{
    // A record holding NaN or 1e308 crashed the board that painted it.
    auto m = read<TemplateModel>(body(32, {{33, "d"}, {35, "n"}, {36, 1}, {38, std::nan("")}, {39, 1e308}, {40, 0},
                                           {41, 0}, {42, 0}, {43, 0}, {44, ""}, {45, "[]"}, {46, 0}, {47, "c"}, {48, "u"},
                                           {49, 0}, {50, 6}, {51, 0}, {53, -std::numeric_limits<double>::infinity()}}));
    ASSERT_TRUE(m);
    // NaN is unequal to everything and fails each ordered comparison, so it needs a fixed outcome
    // of its own: the smallest side. The finite but huge 1e308 goes to the largest side, and a gap
    // of minus infinity becomes 0.
    EXPECT_EQ(m->width, TemplateModelBounds::kMinSideMm);
    EXPECT_EQ(m->height, TemplateModelBounds::kMaxSideMm);
    EXPECT_EQ(m->gap, 0.0);
}

TEST_F(TemplateModelAdapterTest, BrokenBodiesFail)
{
    QString error;
    // Unlike the optional fields above, the required ones have no default, so a body without
    // fields is refused.
    EXPECT_FALSE(read<TemplateModel>(body(32, {}), &error));
    EXPECT_FALSE(read<TemplateModel>(body(32, {{33, 5}}), &error)); // a number where a text belongs
    QByteArray cut = write(fullTemplate());
    // Dropping three bytes leaves the field count unchanged, so the reader still expects the full
    // record and runs out of input in the last part of it.
    cut.chop(3);
    EXPECT_FALSE(read<TemplateModel>(cut, &error));
    EXPECT_TRUE(error.contains(QLatin1String("Not enough bytes available."))) << error.toStdString();
}
