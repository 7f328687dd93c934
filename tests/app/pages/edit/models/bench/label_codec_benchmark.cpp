// Decoding and encoding whole labels of 10, 100 and 1,000 elements: the document, its element list
// and every element into its typed record, then back to the document's JSON text.
#include "../element_fixtures.h"

#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/model_transform_tool.h"

#include <benchmark/benchmark.h>

namespace {

// Fills the caller's label as well as returning the typed elements, so encodeLabel can reuse the
// label's other fields. Every result is dereferenced unchecked, so the text must be a valid label
// whose elements all decode.
QList<RibbonModel> decodeLabel(const QString& text, TemplateModel& label)
{
    label = *templateModelFromJson(text);
    QList<RibbonModel> models;
    const auto wrappers = ribbonTransformTool().getRibbonDataToModel(label.ribbonData);
    // The first star opens the result, the second the optional record inside it.
    for (const EditRibbonBaseModel& wrapper : *wrappers)
        models.append(**EditRibbonBaseModelEX::getRibbonModel(wrapper));
    return models;
}

// Takes the label by value, so replacing ribbonData leaves the caller's copy as decoded.
QString encodeLabel(TemplateModel label, const QList<RibbonModel>& models)
{
    QList<EditRibbonBaseModel> wrappers;
    wrappers.reserve(models.size());
    for (qsizetype i = 0; i < models.size(); ++i) {
        EditRibbonBaseModel wrapper = ribbonTransformTool().getRibbonBaseModel(models[i]);
        // Positions are renumbered from the list order, since the typed records are wrapped
        // afresh.
        wrapper.position = int(i);
        wrappers.append(wrapper);
    }
    label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
    return templateModelToJson(label);
}

void decodeAndEncode(benchmark::State& state)
{
    // Built before the loop, so making the input is not timed.
    const QString text = labelWithElements(int(state.range(0)));
    for (auto _ : state) {
        TemplateModel label;
        const QList<RibbonModel> models = decodeLabel(text, label);
        benchmark::DoNotOptimize(encodeLabel(label, models));
    }
    // Counts UTF-8 bytes, because QString's own size counts UTF-16 units.
    state.counters["bytes"] = double(text.toUtf8().size());
}

void decodeOnly(benchmark::State& state)
{
    const QString text = labelWithElements(int(state.range(0)));
    for (auto _ : state) {
        TemplateModel label;
        benchmark::DoNotOptimize(decodeLabel(text, label));
    }
}

} // namespace

BENCHMARK(decodeAndEncode)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeOnly)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
