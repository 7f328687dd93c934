// Drawing each element kind on the board at its default size and at 100 × 100 mm, and making
// the code pictures that take longest: a QR code near its capacity, a 1,440-character PDF417,
// Data Matrix and Aztec; and vertical text of 1,000 characters.
#include "pages/edit/editor_board/ribbon_board_element.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/ribbon/code/code_grid.h"
#include "pages/edit/provider/ribbon/code/code_picture.h"
#include "pages/edit/provider/ribbon/code/edit_qr_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/provider/ribbon/text/ribbon_text_style.h"
#include "pages/edit/widget/ribbon/edit_ribbon_widget_factory.h"
#include "pages/edit/widget/ribbon/text_serial_time_widget/vertical_text_renderer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>

namespace {

// Made on first use and kept until the program ends, when QTemporaryDir removes it with the
// picture inside.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Writes the picture on the first call only. The image and clip art rows share the one file.
QString picturePath()
{
    const QString path = folder().filePath("picture.png");
    if (!QFile::exists(path)) {
        QImage image(800, 600, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        image.save(path);
    }
    return path;
}

// Starts with a comma because it is appended to an imageSrc field that is already written.
const QString kPicture = R"(,"brightness":0,"contrast":0,"extraFlags":0,"imageMode":0,"isLock":false,"imageBlackNum":0,"imageDanceNum":127,"imageStyle":1)";

// One row of the drawing benchmark. The fields are JSON members without the outer braces; make()
// puts them after the frame it writes.
struct Kind {
    const char* name;
    RibbonType type;
    QSizeF defaultMm;
    QString fields;  // the element's own fields, after its frame
    std::optional<QrcodeEncodingType> code = std::nullopt;  // 2-D codes: the kind the row measures
};

// Built on the first call, which comes from a running benchmark and so after main has set up Qt. A
// kind's position is its benchmark argument, so the order here sets the order of the rows.
const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> list = {
        {"text", RibbonType::text, {30, 8}, R"("content":"Label text 123","fontSize":4)"},
        {"vertical text", RibbonType::text, {8, 30}, R"("content":"竖排文字ABC","fontSize":4,"textDir":1)"},
        {"arc text", RibbonType::text, {30, 30}, R"("content":"ARC TEXT ON A LABEL","fontSize":4,"textDir":2,"angel":180)"},
        {"serial", RibbonType::serial, {30, 8}, R"("prefix":"N","startValue":"0001","suffix":"","incrementValue":1,"fontSize":4)"},
        {"date", RibbonType::time, {40, 8}, R"("fontSize":4,"dateFormat":1,"timeFormat":1,"timestamp":1700000000000)"},
        {"barcode", RibbonType::barcode, {45, 15}, R"("content":"1234567890128","encondingType":6,"fontSize":2.4,"style":2)"},
        {"qr", RibbonType::qrcode, {20, 20}, R"("content":"https://example.com/label/42","encodingType":1)", QrcodeEncodingType::qrcode},
        {"pdf417", RibbonType::qrcode, {38, 10}, R"("content":"PDF417 on a label","encodingType":2)", QrcodeEncodingType::pdf417},
        {"data matrix", RibbonType::qrcode, {20, 20}, R"("content":"Data Matrix 1234567890","encodingType":3)", QrcodeEncodingType::matriz},
        {"aztec", RibbonType::qrcode, {20, 20}, R"("content":"Aztec 1234567890","encodingType":4)", QrcodeEncodingType::aztec},
        {"shape", RibbonType::shape, {20, 10}, R"("shape":4,"isFilled":false,"isDotted":true,"lineThickness":0.3,"lineGap":0.4)"},
        {"line", RibbonType::line, {20, 2}, R"("shape":6,"isDotted":true,"lineThickness":0.3,"lineGap":0.4)"},
        {"image", RibbonType::image, {20, 15}, QStringLiteral(R"("imageSrc":"%1")").arg(picturePath()) + kPicture},
        {"clip art", RibbonType::resource, {20, 15}, QStringLiteral(R"("imageSrc":"%1","isMirror":true)").arg(picturePath()) + kPicture},
    };
    return list;
}

// Takes a kind the way a saved element goes: JSON, base model, ribbon widget, board element. A
// failure on the way ends the program through qFatal, so no row can time an error picture in place
// of the element.
std::shared_ptr<RibbonBoardElement> make(const Kind& kind, const QSizeF& mm)
{
    // The fields go in last. An arg call replaces the lowest place marker it finds, so a percent
    // sign and digit in a content text put in earlier could be taken for one.
    const QString json = QStringLiteral(R"({"x":0,"y":0,"width":%1,"height":%2,"rotation":0,%3})")
                             .arg(mm.width())
                             .arg(mm.height())
                             .arg(kind.fields);
    const EditRibbonBaseModel wrapper = ribbonTransformTool().makeBaseModel(json, int(kind.type), 1);
    auto made = makeEditRibbonWidget(wrapper, false, QRectF(0, 0, 800, 800), QStringLiteral("bench"));
    if (!made.ok())
        qFatal("%s: %s", kind.name, qPrintable(made.error().message));
    if (kind.code) {
        // A row measures the code it is named after, drawn readably.
        auto* holder = dynamic_cast<EditQrRibbonViewModel*>(made.value()->ribbonViewModel.get());
        if (!holder || holder->symbology() != *kind.code)
            qFatal("%s: drawn as another code kind", kind.name);
    }
    auto element = std::make_shared<RibbonBoardElement>(made.value());
    if (!element->contentError().isEmpty())
        qFatal("%s: %s", kind.name, qPrintable(element->contentError()));
    return element;
}

// One element drawn straight into a picture of its box, as exports and the first paint do.
void BM_DrawElement(benchmark::State& state)
{
    // The first argument picks the kind and the second the size: 0 for its default, 1 for 100 ×
    // 100 mm. The element is built before the loop, so that work is not timed.
    const Kind& kind = kinds().at(size_t(state.range(0)));
    const QSizeF mm = state.range(1) ? QSizeF(100, 100) : kind.defaultMm;
    const auto element = make(kind, mm);
    const QSizeF box = element->frame().size();
    QImage image(box.toSize(), QImage::Format_ARGB32_Premultiplied);
    // The temporary painter lasts to the end of this statement. It must be gone before the loop
    // starts, as a QImage takes only one active painter at a time.
    element->paintContent(*std::make_unique<QPainter>(&image), box);  // code pictures made once
    for (auto _ : state) {
        // Cleared in each pass, so antialiased edges do not build up over earlier drawings. The
        // time for this is part of the result.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        element->paintContent(painter, box);
    }
    // The row's name holds only the two numbers, so the label says which element and size they
    // stand for.
    state.SetLabel(std::string(kind.name) + (state.range(1) ? " 100x100mm" : " default size"));
}

void kindArgs(benchmark::internal::Benchmark* b)
{
    // 14 is the length of kinds() and must change with it: a larger number makes at() throw, a
    // smaller one leaves the last kinds out. This function runs while the benchmarks are
    // registered, before main, so it does not call kinds(), which would write a picture before Qt
    // is set up. Two sizes for 14 kinds make 28 rows.
    for (int i = 0; i < 14; ++i)
        for (int big : {0, 1})
            b->Args({i, big});
}
BENCHMARK(BM_DrawElement)->Apply(kindArgs)->Unit(benchmark::kMicrosecond);

// Making a code picture at 8 dots a millimetre.
void BM_MakeCodePicture(benchmark::State& state)
{
    struct Case {
        const char* name;
        QrcodeEncodingType type;
        QString content;
        QSize size;
    };
    // Static, so the long strings are built once although the library enters the function several
    // times. Lower-case letters are outside QR's alphanumeric set and need byte mode, where the
    // largest symbol holds 2,953 characters; 2,900 is just under that.
    static const Case cases[] = {
        {"qr near capacity", QrcodeEncodingType::qrcode, QString(2900, 'x'), QSize(400, 400)},
        {"pdf417 1440 chars", QrcodeEncodingType::pdf417, QString(1440, 'a'), QSize(304, 1440)},
        {"data matrix", QrcodeEncodingType::matriz, QString(1000, '7'), QSize(400, 400)},
        {"aztec", QrcodeEncodingType::aztec, QString(1000, 'A'), QSize(400, 400)},
    };
    const Case& c = cases[state.range(0)];
    for (auto _ : state) {
        // Encoding and drawing the picture both fall inside the timed loop; nothing is kept from
        // one pass to the next.
        CodePicture::Picture picture = CodePicture::qrcode(c.type, c.content, c.size);
        if (!picture.ok())
            state.SkipWithError(qPrintable(picture.error));
        // Without this the compiler could drop work whose result is not used.
        benchmark::DoNotOptimize(picture.image);
    }
    state.SetLabel(c.name);
}
BENCHMARK(BM_MakeCodePicture)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Drawing those codes on the dot grid of a 12-dots-a-millimetre picture (their modules kept).
void BM_DrawCodeOnDots(benchmark::State& state)
{
    struct Case {
        const char* name;
        QrcodeEncodingType type;
        QString content;
        QSizeF box;  // board units
    };
    // The contents are the same as in BM_MakeCodePicture, so the two sets of rows can be compared
    // by index.
    static const Case cases[] = {
        {"qr near capacity", QrcodeEncodingType::qrcode, QString(2900, 'x'), QSizeF(400, 400)},
        {"pdf417 1440 chars", QrcodeEncodingType::pdf417, QString(1440, 'a'), QSizeF(1440, 304)},
        {"data matrix", QrcodeEncodingType::matriz, QString(1000, '7'), QSizeF(400, 400)},
        {"aztec", QrcodeEncodingType::aztec, QString(1000, 'A'), QSizeF(400, 400)},
    };
    const Case& c = cases[state.range(0)];
    // Encoded once before the loop, so the rows time only the drawing of the modules.
    const auto symbol = CodeGrid::matrix(c.type, c.content);
    // An empty string means that the code fits its box.
    if (const QString error = CodeGrid::fitError(*symbol, c.box); !error.isEmpty())
        state.SkipWithError(qPrintable(error));
    // 12 dots a millimetre over 8 board units a millimetre is 1.5, so a box of 400 becomes 600
    // pixels and 1440 × 304 becomes 2160 × 456. The painter is scaled by the same 1.5 and keeps
    // working in board units.
    QImage image((c.box * 1.5).toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(1.5, 1.5);
        CodeGrid::paint(painter, *symbol, QRectF(QPointF(0, 0), c.box));
    }
    state.SetLabel(c.name);
}
BENCHMARK(BM_DrawCodeOnDots)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_VerticalText1000(benchmark::State& state)
{
    RibbonTextStyleTool::Fields fields;
    fields.fontSize = 3;
    // 1 is the vertical direction, as in the "vertical text" kind above.
    fields.textDir = 1;
    const RibbonTextStyle style = RibbonTextStyleTool::make(fields);
    QString text;
    // The piece is 11 characters long, so 91 of them make 1,001 and the cut takes off one. It
    // mixes Chinese characters with Latin letters and digits, so both sorts are laid out.
    while (text.size() < 1000)
        text += QString::fromUtf8("竖排文字Label12");
    text.truncate(1000);
    QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        benchmark::DoNotOptimize(VerticalTextRenderer::paint(painter, text, style, 0, false, 0, 0, image.size()));
    }
}
BENCHMARK(BM_VerticalText1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform when it is built. Offscreen lets
    // the program run without a display; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Takes Qt's own options out of argv, so the benchmark library is given only what is left.
    QApplication app(argc, argv);
    // Done before any row runs, as the rows build their elements through the shared factory.
    RibbonViewModels::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
