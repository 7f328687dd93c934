// The editor board driven as a user drives it, offscreen: a drag step on a selected frame, an
// arrow key, an undo and a pan of a label with many elements. Each iteration also runs what the
// event loop does for it (the frames' upkeep and the paint of the board and its frames).
#include "editor_board/large_label.h"

#include "common/tool/freed_memory.h"

#include "pages/edit/editor_board/editor_board_commands.h"
#include "pages/edit/editor_board/editor_board_ex.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

namespace {

// Runs the event loop's share of one step: posted upkeep, then the paint.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Frames that left the view go, as the running event loop would delete them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Counts the paints of the label board, so that a figure shows the paint is inside it.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void report(benchmark::State& state, const LargeLabel& label, const PaintCount& count)
{
    state.counters["frames"] = label.board->frameCount();
    state.counters["paints"] = benchmark::Counter(count.paints, benchmark::Counter::kAvgIterations);
}

void BM_DragStep(benchmark::State& state)
{
    LargeLabel label(int(state.range(0)));
    label.select(int(state.range(1)));
    settle();
    EditRibbonLocaltionWidget* frame = label.board->frameOf(label.selectedViews().front()->ribbonUUID);
    const QPoint start = frame->mapToGlobal(frame->rect().center());
    QTest::mousePress(frame, Qt::LeftButton, {}, frame->rect().center());
    // Past the drag distance, then back and forth by 3 pixels.
    QTest::mouseMove(frame, frame->mapFromGlobal(start + QPoint(20, 0)));
    settle();
    int step = 0;
    PaintCount paints(label.board->canvas()->labelBoard());
    for (auto _ : state) {
        const QPoint at = start + QPoint(20 + (++step % 2 ? 3 : 0), 0);
        QTest::mouseMove(frame, frame->mapFromGlobal(at));
        settle();
    }
    QTest::mouseRelease(frame, Qt::LeftButton, {}, frame->mapFromGlobal(start + QPoint(20, 0)));
    report(state, label, paints);
}

void BM_ArrowKey(benchmark::State& state)
{
    LargeLabel label(int(state.range(0)));
    label.select(int(state.range(1)));
    settle();
    QWidget* keys = label.board->commands().listener();
    int step = 0;
    PaintCount paints(label.board->canvas()->labelBoard());
    for (auto _ : state) {
        QTest::keyClick(keys, ++step % 2 ? Qt::Key_Right : Qt::Key_Left);
        settle();
        state.PauseTiming();
        label.clock.advance(200); // the step's record
        settle();
        state.ResumeTiming();
    }
    report(state, label, paints);
}

void BM_Undo(benchmark::State& state)
{
    LargeLabel label(int(state.range(0)));
    label.select(50);
    settle();
    QWidget* keys = label.board->commands().listener();
    PaintCount paints(label.board->canvas()->labelBoard());
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(keys, Qt::Key_Right);
        label.clock.advance(200);
        settle();
        state.ResumeTiming();
        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
        label.clock.advance(50); // the undo applies the stored frames after 50 ms
        settle();
        state.PauseTiming();
        label.select(50);
        settle();
        state.ResumeTiming();
    }
    report(state, label, paints);
}

// Alt+wheel on the canvas, zoomed in so that the label scrolls and part of it is in view.
void BM_Pan(benchmark::State& state)
{
    LargeLabel label(int(state.range(0)));
    EditorBoardHolders& holders = label.board->holders();
    EditorBoardEX::zoomTemplate(holders, std::min(holders.zoom->state() * 3, holders.zoom->maxZoom()));
    label.select(50);
    settle();
    EditorBoardCanvas* canvas = label.board->canvas();
    int step = 0;
    PaintCount paints(label.board->canvas()->labelBoard());
    for (auto _ : state) {
        const int delta = ++step % 2 ? -120 : 120;
        const QPointF at = QRectF(canvas->rect()).center();
        QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::AltModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &wheel);
        settle();
    }
    report(state, label, paints);
}

} // namespace

BENCHMARK(BM_DragStep)->Args({500, 1})->Args({500, 50})->Args({1000, 1000})->Args({5000, 50})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrowKey)->Args({1000, 50})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pan)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program does at start.
    keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
