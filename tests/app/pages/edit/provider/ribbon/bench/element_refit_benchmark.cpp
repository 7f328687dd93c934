// Refitting a 10,000-character text element when its frame's width changes, and laying out
// (and painting) arc text of 10, 100 and 1,000 characters.
#include "pages/edit/provider/ribbon/text/edit_text_ribbon_view_model.h"
#include "pages/edit/widget/board_widget/circular_text/circular_text_layout.h"
#include "pages/edit/widget/board_widget/circular_text/circular_text_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Repeats a six-character word until there is enough text and cuts it to the exact length: 10
// gives "label labe". The space in each word leaves places where a line can break.
QString words(int characters)
{
    const QString word = QStringLiteral("label ");
    QString text;
    text.reserve(characters);
    while (text.size() < characters)
        text += word;
    return text.left(characters);
}

void BM_RefitLongTextOnWidthChange(benchmark::State& state)
{
    TextRibbonModel model;
    model.content = words(int(state.range(0)));
    model.fontSize = 3;
    model.lineSpacing = 1;
    auto holder = std::make_shared<EditTextRibbonViewModel>(model);
    EditRibbonLocationModel f;
    f.width = 400;
    f.height = 10;
    auto frame = std::make_shared<RibbonLocaltionViewModel>(f);
    holder->setLocationProvider(frame);
    double width = 400;
    for (auto _ : state) {
        // The width flips between 401 and 400, so every iteration is a real change of width.
        // Setting the same value again could leave nothing to refit.
        width = width == 400 ? 401 : 400;
        frame->updateW(width);  // the frame reaction measures and sets the height
        benchmark::DoNotOptimize(frame->getLastState().height);
    }
}
// Two lengths a factor of ten apart show how the cost grows with the text.
BENCHMARK(BM_RefitLongTextOnWidthChange)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Layout and painting use the same model, so their times can be compared at equal lengths.
CircularTextModel arcModel(int characters)
{
    CircularTextModel m;
    m.text = words(characters);
    m.angle = 180;
    m.style.color = Qt::black;
    m.style.fontSize = 25;
    m.style.family = QStringLiteral("PingFang");
    m.style.letterSpacing = 0;
    m.underline = true;
    return m;
}

void BM_ArcTextLayout(benchmark::State& state)
{
    const CircularTextModel m = arcModel(int(state.range(0)));
    for (auto _ : state) {
        // The layout is built anew in each iteration, so the time includes its whole construction.
        const CircularTextLayout layout(m, QSizeF(800, 600));
        benchmark::DoNotOptimize(layout.textRect());
    }
}
BENCHMARK(BM_ArcTextLayout)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ArcTextPaint(benchmark::State& state)
{
    const CircularTextModel m = arcModel(int(state.range(0)));
    auto frame = std::make_shared<RibbonLocaltionViewModel>(EditRibbonLocationModel{});
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Clearing the image and opening and closing the painter are part of the measured time.
        // Without the clearing, each round would paint over the last.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        CircularTextPainter(m, frame).paint(painter, image.size());
        painter.end();
        benchmark::DoNotOptimize(frame->arcTextRect);
    }
}
BENCHMARK(BM_ArcTextPaint)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when QGuiApplication is constructed, so the variable must be set
    // before that. A value already given by the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before the benchmarks run, since they work with fonts. It
    // also takes Qt's own options out of the arguments before the benchmark library reads the
    // rest.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
