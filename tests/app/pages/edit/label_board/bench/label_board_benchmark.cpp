// Board paint speed: a full paint of a board with 200 and 1,000 elements of mixed kinds at zoom 1
// and 3, the repaint after the view only moved, and the dot grid of a 300 × 1000 mm label.
#include "label_board/sample_elements.h"
#include "pages/edit/label_board/label_board.h"
#include "pages/edit/widget/board_widget/draw_potint_painter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// A board with its document and zoom, ready to paint. Its view has the same 1400 × 800 size as the
// image from target(), so one render fills that image exactly.
struct Board {
    Board(double wMM, double hMM, int count, double zoomValue)
    {
        TemplateModel model;
        model.width = wMM;
        model.height = hMM;
        model.localUUID = QStringLiteral("bench");
        document = std::make_shared<EditTemplateViewModel>(model);
        zoom = std::make_shared<EditorBoardZoom>(EditorBoardZoomKey{QStringLiteral("z"), 1});
        zoom->setState(zoomValue);
        board = std::make_unique<LabelBoard>(document, zoom, LabelBoard::Args{});
        board->resize(1400, 800);
        const QRectF label = document->getLabelBgRect();
        // The elements are laid out in the label's rectangle, which is in board coordinates.
        board->setElements(sampleElements(count, label));
        const double side = document->getLabelBoradExpansionUISize().width();
        // Puts the middle of the square board in the middle of the view, 700, 400. With a side of
        // 2000, for example, the board would start at -300, -600.
        board->setBoardPosition(QPointF(700 - side / 2, 400 - side / 2));
    }
    // Members are destroyed in reverse order, so the board goes before the zoom and the document
    // it was built with.
    std::shared_ptr<EditTemplateViewModel> document;
    std::shared_ptr<EditorBoardZoom> zoom;
    std::unique_ptr<LabelBoard> board;
};

QImage& target()
{
    // Made once, at first use, and painted over by every benchmark, so no measurement includes
    // allocating it.
    static QImage image(1400, 800, QImage::Format_ARGB32_Premultiplied);
    return image;
}

// Every element drawn again: its picture is new.
void BM_FirstPaint(benchmark::State& state)
{
    const int count = int(state.range(0));
    const double zoom = double(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        // A new board in each round starts with no kept pictures; building it is left out of the
        // time.
        Board b(100, 60, count, zoom);
        state.ResumeTiming();
        b.board->render(&target());
    }
}

// The view moved: the kept pictures are copied.
void BM_RepaintAfterMove(benchmark::State& state)
{
    const int count = int(state.range(0));
    const double zoom = double(state.range(1));
    Board b(100, 60, count, zoom);
    // This untimed paint fills the picture cache, so the loop measures only copying.
    b.board->render(&target());
    double dx = 0;
    for (auto _ : state) {
        // dx runs from 0 to 21 and starts again. Values up to 10 move the view right by one pixel
        // and the 11 others move it left, so each cycle of 22 ends where it began: every round is
        // a real move, yet the label stays in view.
        dx = dx > 20 ? 0 : dx + 1;
        b.board->setBoardPosition(b.board->boardPosition() + QPointF(dx > 10 ? -1 : 1, 0));
        b.board->render(&target());
    }
}

// The dot grid of a 300 × 1000 mm label (about 300,000 dots), only the visible ones drawn.
void BM_DotGridLargeLabel(benchmark::State& state)
{
    const double zoom = double(state.range(0));
    // The label's 300 × 1000 mm at 8 dots per millimetre, plus 10 on each side length.
    const QSizeF area(2400 + 10, 8000 + 10);
    const DrawPotintPainter painter(PotintModel{});
    for (auto _ : state) {
        QPainter p(&target());
        // Set before the scaling, so the clip is in image pixels. At zoom 3 it covers only about
        // 467 × 267 units of the grid.
        p.setClipRect(QRect(0, 0, 1400, 800));
        p.scale(zoom, zoom);
        // Applied after the scaling, so the offset is in grid units: the view starts at 500, 3000
        // at either zoom, well inside the grid.
        p.translate(-500, -3000);
        painter.paint(p, area);
    }
}

// The same grid drawn whole, for comparison.
void BM_DotGridLargeLabelAllDots(benchmark::State& state)
{
    const QSizeF area(2400 + 10, 8000 + 10);
    const DrawPotintPainter painter(PotintModel{});
    // The dots are worked out once, before the loop, so only drawing them is timed.
    const QList<QPointF> dots = painter.dots(area, QRectF(QPointF(0, 0), area));
    for (auto _ : state) {
        QPainter p(&target());
        p.setPen(QPen(QColor::fromRgba(DrawPotintPainter::kColor), DrawPotintPainter::kPointSize));
        p.drawPoints(dots.constData(), int(dots.size()));
    }
    // Reported beside the time, to relate it to the number of dots drawn.
    state.counters["dots"] = double(dots.size());
}

} // namespace

// The first argument is the number of elements, the second the zoom, read as range(0) and
// range(1).
BENCHMARK(BM_FirstPaint)->Args({200, 1})->Args({200, 3})->Args({1000, 1})->Args({1000, 3})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintAfterMove)->Args({200, 1})->Args({200, 3})->Args({1000, 1})->Args({1000, 3})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DotGridLargeLabel)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DotGridLargeLabelAllDots)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform when constructed. A platform already
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets can only be created while this object exists, so it is made before any benchmark
    // runs.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
