// One drag step with snapping (the group move and the guide check) on labels of 10 to 1,000
// shapes, with 1 and 50 of them selected.
#include "pages/edit/provider/align/edit_align_line_view_model.h"
#include "pages/edit/provider/edit_all_ribbon.h"

#include "support/fake_clock.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

// Builds the stored text of a label, a JSON list of count shapes strewn by arithmetic instead of a
// random source, so that runs compare. Shape 3 lands at x = 111 % 97 = 14 and y = 159 % 89 = 70;
// places repeat only after 97 × 89 = 8,633 shapes, beyond the largest count used here.
QString labelText(int count)
{
    QString text = QStringLiteral("[");
    for (int i = 0; i < count; ++i) {
        Json data = Json::object();
        data["x"] = double((i * 37) % 97);
        data["y"] = double((i * 53) % 89);
        data["width"] = 10.0;
        data["height"] = 5.0;
        data["rotation"] = 0.0;
        data["shape"] = 5;
        data["isLock"] = false;
        Json w = Json::object();
        // The element's data goes into its wrapper as text, not as a nested object, so it is
        // encoded here and once more with the wrapper.
        w["data"] = JsonText::encode(data).toStdString();
        w["position"] = i;
        w["type"] = 9;
        if (i > 0)
            text += QStringLiteral(", ");
        text += JsonText::encode(w);
    }
    return text + QLatin1Char(']');
}

void BM_DragStepWithSnapping(benchmark::State& state)
{
    FakeClock clock;
    const int count = int(state.range(0));
    // With 10 shapes and 50 asked for, all 10 are selected.
    const int selected = std::min(int(state.range(1)), count);
    auto models = std::make_shared<const QList<EditRibbonBaseModel>>(decodeLabelWrappers(labelText(count)));
    auto list = std::make_shared<EditAllRibbon>(
        EditAllRibbonKey{QStringLiteral("00000000-0000-4000-8000-000000000001"), models, QRectF(0, 0, 800, 800), QString()});
    list->state();
    auto guides = std::make_shared<EditAlignLineViewModel>(QStringLiteral("00000000-0000-4000-8000-000000000001"));
    // The callback holds the guides by shared pointer, so they live as long as the callback does.
    list->checkAlign = [guides](const EditRibbonViews& all, const EditRibbonViews& dragged, const QRectF& label,
                                const QPointF& delta) { guides->checkAlign(all, dragged, label, delta); };
    list->updateTapRibbonUI(list->getLastState().mid(0, selected));
    double dx = 0.7;
    int n = 0;
    for (auto _ : state) {
        list->mulitSelectMove(QPointF(dx, 0.3 * dx));
        // 200 steps of 0.7 carry the group 140 units out and the next 200 bring it back, so it
        // stays near the others however many iterations run.
        if (++n % 200 == 0)
            dx = -dx; // back and forth across the other elements
    }
}
BENCHMARK(BM_DragStepWithSnapping)
    ->ArgsProduct({{10, 100, 500, 1000}, {1, 50}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
