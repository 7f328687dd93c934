// Stored labels whose elements carry numbers no panel could set (±1e308 in any field), and one
// narrower than the label dialogs make, opened from their library card in the real window: the
// window stays alive, every element is drawn, the numbers are bounded, and what was within its
// bounds is saved as it was stored.
#include "app/journeys/editor_journey.h"

#include "pages/edit/label_board/label_board_limits.h"
#include "pages/edit/models/base/template_model_bounds.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/ribbon/ribbon_bounds.h"
#include "pages/edit/editor_board/editor_board.h"
#include "support/clock_wait.h"
#include "support/test_files.h"
#include "support/wall_deadline.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using Range = RibbonBounds::Range;
using RibbonBounds::kArcAngle;
using RibbonBounds::kCellSideMm;
using RibbonBounds::kFontSizeMm;
using RibbonBounds::kLineSpacing;
using RibbonBounds::kPositionMm;
using RibbonBounds::kRotation;
using RibbonBounds::kSideMm;
using RibbonBounds::kStrokeMm;
using RibbonBounds::kWordSpacing;

const QString kFolder = QStringLiteral("4b0d5000000000000000000000000000000000aa");
// Long enough for a slow machine to open a label; an endless loop never returns.
constexpr int kDeadlineMs = 60'000;

struct Field {
    const char* pointer;  // in the element's JSON
    Range bounds;
    // Re-measured by the editor after opening (a text's height follows its text, a table's
    // frame its cells).
    bool refitted = false;
    // What the editor makes of the lower end when that is no size it draws (a table's grid
    // lines and cells); none: the lower end itself.
    std::optional<double> lowDrawnAs = std::nullopt;
};

struct Kind {
    const char* name;
    RibbonType type;
    std::function<Json()> element;  // as the program makes it
    std::vector<Field> fields;
    // Values the panels allow, at their ends: opened and saved unchanged.
    std::vector<std::pair<const char*, double>> inRange;
};

template <class M>
Json json(const M& model)
{
    return model.toJson();
}

std::vector<Field> frame(bool heightRefitted = false, bool widthRefitted = false)
{
    return {{"/x", kPositionMm}, {"/y", kPositionMm}, {"/width", kSideMm, widthRefitted},
            {"/height", kSideMm, heightRefitted}, {"/rotation", kRotation}};
}

std::vector<Field> textLike()
{
    std::vector<Field> fields = frame(true);
    for (const Field f : {Field{"/fontSize", kFontSizeMm}, Field{"/lineSpacing", kLineSpacing},
                          Field{"/wordSpacing", kWordSpacing}, Field{"/angel", kArcAngle}})
        fields.push_back(f);
    return fields;
}

std::vector<Field> with(std::vector<Field> fields, std::initializer_list<Field> more)
{
    fields.insert(fields.end(), more);
    return fields;
}

const std::vector<std::pair<const char*, double>> kTextInRange = {
    {"/fontSize", 40}, {"/lineSpacing", -5}, {"/wordSpacing", 5}, {"/angel", -360}, {"/x", -3.5}};

const Kind kKinds[] = {
    {"text", RibbonType::text, [] { return json(makeTextModel()); }, textLike(), kTextInRange},
    {"serial", RibbonType::serial, [] { return json(makeSerialModel()); }, textLike(), kTextInRange},
    {"time", RibbonType::time, [] { return json(makeTimeModel()); }, textLike(), kTextInRange},
    {"barcode", RibbonType::barcode, [] { return json(makeBarcodeModel()); }, with(frame(), {{"/fontSize", kFontSizeMm}}),
     {{"/fontSize", 50}, {"/width", 40.5}}},
    {"qrcode", RibbonType::qrcode, [] { return json(makeQrModel()); }, frame(), {{"/rotation", 90}, {"/width", 150}}},
    {"image", RibbonType::image, [] { return json(makeImageModel()); }, frame(), {{"/y", 29.5}}},
    {"frame", RibbonType::frame, [] { return json(makeFrameModel(QStringLiteral("assets/images/img.jpg"))); }, frame(),
     {{"/height", 0.5}}},
    {"resource", RibbonType::resource, [] { return json(makeResourceModel(QStringLiteral("assets/images/img.jpg"))); },
     frame(), {{"/x", 45}}},
    {"shape", RibbonType::shape, [] { return json(makeShapeModel()); },
     with(frame(), {{"/lineThickness", kStrokeMm}, {"/lineGap", kStrokeMm}}), {{"/lineThickness", 3}, {"/lineGap", 5}}},
    {"line", RibbonType::line, [] { return json(makeLineModel()); },
     with(frame(), {{"/lineThickness", kStrokeMm}, {"/lineGap", kStrokeMm}}), {{"/lineThickness", 0.3}, {"/lineGap", 0.3}}},
    {"table", RibbonType::table, [] { return json(makeTabelModel()); },
     with(frame(true, true), {{"/boardW", kStrokeMm, false, 0.4},
                    {"/dataArray/0/0/contentW", kCellSideMm, false, 1},
                    {"/dataArray/0/0/contentH", kCellSideMm, false, 1},
                    {"/dataArray/0/0/fontSize", kFontSizeMm},
                    {"/dataArray/0/0/wordSpacing", kWordSpacing},
                    {"/dataArray/0/0/lineSpacing", kLineSpacing}}),
     {{"/boardW", 3}, {"/dataArray/0/0/fontSize", 40}, {"/dataArray/0/0/lineSpacing", -5}}},
};

struct Stored {
    Json element;
    // The field set to an extreme, and the value it must read as; none for the in-range element.
    const Field* field = nullptr;
    double extreme = 0;
    double expected = 0;
};

QString wrapped(const std::vector<Stored>& elements, RibbonType type)
{
    Json list = Json::array();
    for (size_t i = 0; i < elements.size(); ++i)
        list.push_back(Json{{"data", JsonText::encodeUtf8(elements[i].element)}, {"position", int(i)}, {"type", int(type)}});
    return JsonText::encode(list);
}

void storeLabel(const QString& library, const QString& name, double width, double height, const QString& ribbonData)
{
    TemplateModel label = makeTemplateModel(name);
    label.device = QStringLiteral("L1");
    label.width = width;
    label.height = height;
    label.rotation = 0;
    label.ribbonData = ribbonData;
    writeFile(library + u'/' + kFolder + QStringLiteral("/template.json"), templateModelToJson(label).toUtf8());
}

// What the library folder holds for the label, once the editor's Save has written it again.
std::optional<TemplateModel> savedAfter(JourneyApp& app, EditorJourney& editor, const QString& path, const QByteArray& before)
{
    {
        WallDeadline deadline(kDeadlineMs, QStringLiteral("saving the label"));
        editor.save();
        if (!advanceUntil(app.clock(), 100, [&] { return readFile(path) != before; }, 30000))
            return std::nullopt;
    }
    const ModelResult<TemplateModel> saved = templateModelFromJson(QString::fromUtf8(readFile(path)));
    if (!saved)
        return std::nullopt;
    return *saved;
}

void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.name;
}

class LabelNumbersJourney : public testing::TestWithParam<Kind> {};

} // namespace

TEST_P(LabelNumbersJourney, ExtremeNumbersAreBoundedWhenOpenedFromTheCardAndInRangeOnesKept)
{
    const Kind& kind = GetParam();
    // The element as the program makes it, with the panels' end values; then one element for
    // each field and each end of the doubles, everything else as made.
    std::vector<Stored> elements;
    Json inRange = kind.element();
    for (const auto& [pointer, value] : kind.inRange)
        inRange[Json::json_pointer(pointer)] = value;
    elements.push_back({inRange});
    for (const Field& field : kind.fields) {
        for (const double extreme : {1e308, -1e308}) {
            Json e = kind.element();
            e[Json::json_pointer(field.pointer)] = extreme;
            elements.push_back({e, &field, extreme, extreme > 0 ? field.bounds.max : field.lowDrawnAs.value_or(field.bounds.min)});
        }
    }

    QString library;
    JourneyApp::Options options;
    options.beforeStart = [&](const QString& folder) {
        library = folder;
        storeLabel(folder, QString::fromLatin1(kind.name), 50, 30, wrapped(elements, kind.type));
    };
    JourneyApp app(options);
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    EditorJourney editor(app);
    const QString path = library + u'/' + kFolder + QStringLiteral("/template.json");
    const QByteArray stored = readFile(path);

    {
        WallDeadline deadline(kDeadlineMs, QStringLiteral("opening the %1 label from its card").arg(kind.name));
        ASSERT_TRUE(editor.openFromLibrary());
        app.advance(2000);
        // Every element drawn: its view is on the board, at a place and size the board draws.
        ASSERT_EQ(editor.tags().size(), qsizetype(elements.size()));
        for (const auto& [tag, box] : editor.boxes())
            EXPECT_TRUE(LabelBoardLimits::drawable(box)) << "element " << tag << " at " << box.x() << ", " << box.y();
        QImage picture(editor.board()->size(), QImage::Format_ARGB32_Premultiplied);
        editor.board()->render(&picture);
    }

    const std::optional<TemplateModel> saved = savedAfter(app, editor, path, stored);
    ASSERT_TRUE(saved) << "the label was not saved again";
    const std::vector<Json> read = EditorJourney::elementsOf(*saved);
    ASSERT_EQ(read.size(), elements.size());
    for (const auto& [pointer, value] : kind.inRange) {
        const Json::json_pointer at(pointer);
        EXPECT_EQ(read[0].at(at).dump(), inRange.at(at).dump()) << "in range: " << pointer;
    }
    for (size_t i = 1; i < elements.size(); ++i) {
        const Field& field = *elements[i].field;
        const Json::json_pointer at(field.pointer);
        SCOPED_TRACE(std::string(field.pointer) + (elements[i].extreme > 0 ? " +1e308" : " -1e308"));
        ASSERT_TRUE(read[i].at(at).is_number());
        const double value = read[i].at(at).get<double>();
        if (field.refitted)
            EXPECT_TRUE(std::isfinite(value) && value >= field.bounds.min && value <= field.bounds.max) << value;
        else if (elements[i].extreme < 0 && field.lowDrawnAs)
            EXPECT_NEAR(value, elements[i].expected, 1e-9);  // through the table's grid in dots
        else
            EXPECT_EQ(value, elements[i].expected);
    }
}

INSTANTIATE_TEST_SUITE_P(ElementKinds, LabelNumbersJourney, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

TEST(NarrowLabelJourney, ALabelNarrowerThanTheDialogsMakeOpensAndSavesAtItsOwnSize)
{
    // A cable tag 5 mm wide, as the service and older labels have them, with one outline on it.
    const Json outline = makeShapeModel().toJson();
    QString library;
    JourneyApp::Options options;
    options.beforeStart = [&](const QString& folder) {
        library = folder;
        storeLabel(folder, QStringLiteral("cable tag"), 5, 12, wrapped({{outline}}, RibbonType::shape));
    };
    JourneyApp app(options);
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    EditorJourney editor(app);
    const QString path = library + u'/' + kFolder + QStringLiteral("/template.json");
    const QByteArray stored = readFile(path);
    {
        WallDeadline deadline(kDeadlineMs, QStringLiteral("opening the narrow label from its card"));
        ASSERT_TRUE(editor.openFromLibrary());
    }
    EXPECT_EQ(editor.board()->model()->templateModel().width, 5.0);
    EXPECT_EQ(editor.board()->model()->templateModel().height, 12.0);

    const std::optional<TemplateModel> saved = savedAfter(app, editor, path, stored);
    ASSERT_TRUE(saved) << "the label was not saved again";
    EXPECT_EQ(saved->width, 5.0);
    EXPECT_EQ(saved->height, 12.0);
    const std::vector<Json> read = EditorJourney::elementsOf(*saved);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(JsonText::encodeUtf8(read[0]), JsonText::encodeUtf8(outline));
}
