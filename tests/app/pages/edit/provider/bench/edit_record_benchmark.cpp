// Undo steps of a label with 100 and 1,000 elements: recording a step after moving one element,
// applying undo and redo, and the memory the undo list holds after 1,000 steps.
#include "pages/edit/provider/edit_all_ribbon.h"

#include "support/fake_clock.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <malloc.h>

namespace {

// Lays the text elements out in rows of 40: element 85 gets x = 85 % 40 = 5 and y = 85 / 40 = 2,
// an integer division. The number in the content keeps the elements' texts apart.
QString labelText(int count)
{
    QString text = QStringLiteral("[");
    for (int i = 0; i < count; ++i) {
        Json data = Json::object();
        data["x"] = double(i % 40);
        data["y"] = double(i / 40);
        data["width"] = 10.0;
        data["height"] = 5.0;
        data["fontSize"] = 3.0;
        data["content"] = "Element text " + std::to_string(i);
        Json w = Json::object();
        w["data"] = JsonText::encode(data).toStdString();
        w["position"] = i;
        w["type"] = 1;
        if (i > 0)
            text += QStringLiteral(", ");
        text += JsonText::encode(w);
    }
    return text + QLatin1Char(']');
}

// An opened label with its first element picked for moving. The clock is declared first, so it is
// in place before the list is built and outlives both the list and the element.
struct Fixture {
    explicit Fixture(int count)
    {
        auto models = std::make_shared<const QList<EditRibbonBaseModel>>(decodeLabelWrappers(labelText(count)));
        list = std::make_shared<EditAllRibbon>(EditAllRibbonKey{QStringLiteral("bench"), models, QRectF(0, 0, 800, 800), QString()});
        list->state();
        moved = list->getLastState().front();
    }
    void step()
    {
        moved->localtionViewModel()->updateDX(1);
        list->record();
        // Runs what is due at once, so the deferred part of recording is timed with the step.
        clock.advance(0);
    }

    FakeClock clock;
    std::shared_ptr<EditAllRibbon> list;
    std::shared_ptr<EditRibbonBaseWidget> moved;
};

// Adds the bytes in use in the malloc arenas to those in blocks mapped straight from the system;
// large blocks go the second way, and the first number alone would miss them.
size_t heapInUse()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_RecordStep(benchmark::State& state)
{
    Fixture f(int(state.range(0)));
    for (auto _ : state)
        f.step();
}
BENCHMARK(BM_RecordStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_UndoRedoStep(benchmark::State& state)
{
    Fixture f(int(state.range(0)));
    // One recorded step gives undo something to take back. The flag then alternates undo and redo,
    // so the list moves between two states and runs past neither end.
    f.step();
    bool undo = true;
    for (auto _ : state) {
        undo ? f.list->undoRecord() : f.list->redoRecord();
        f.clock.advance(50);
        undo = !undo;
    }
}
BENCHMARK(BM_UndoRedoStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// 1,000 steps of moving one element; reports the heap the steps added.
void BM_ThousandStepsMemory(benchmark::State& state)
{
    for (auto _ : state) {
        Fixture f(int(state.range(0)));
        malloc_trim(0);
        // Read after the fixture is built, so the label's own memory is not counted.
        const size_t before = heapInUse();
        for (int i = 0; i < 1000; ++i)
            f.step();
        const size_t after = heapInUse();
        state.counters["MB_held"] = double(after - before) / (1024.0 * 1024.0);
    }
}
// The counter is overwritten by an iteration, not summed, so a single iteration of 1,000 steps
// suffices.
BENCHMARK(BM_ThousandStepsMemory)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
