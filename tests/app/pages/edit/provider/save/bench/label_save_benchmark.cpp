// Saving a label from the editor: the captured label handed over as it is (or as PNG bytes,
// the form other callers use), then the whole save
// (template.json, the rounded preview, the database record) into a temporary data folder.
// Reports the peak resident memory of the process during the runs.
#include "../../../models/element_fixtures.h"

#include "manager/database/hive_manager.h"
#include "pages/edit/provider/save/edit_template_view_model_save_ex.h"
#include "pages/edit/provider/save/label_folder_files.h"
#include "support/fake_clock.h"
#include "support/peak_memory.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void saveLabel(benchmark::State& state)
{
    const double widthMM = double(state.range(0));
    const double heightMM = double(state.range(1));
    const int elements = int(state.range(2));
    const bool fromPng = state.range(3) != 0;  // the capture handed over as PNG bytes
    FakeClock clock;
    QTemporaryDir dir;
    HiveManager db;
    if (!db.initDB(dir.path()).ok()) {
        state.SkipWithError("database");
        return;
    }
    LabelSaveContext context;
    context.db = &db;
    context.localRoot = dir.filePath(QStringLiteral("TemplateLocal"));
    context.historyRoot = dir.filePath(QStringLiteral("TemplateHistory"));
    context.cornerRadius = 6;
    context.settleDelayMs = 0;

    TemplateModel label = *templateModelFromJson(labelWithElements(elements));
    label.width = widthMM;
    label.height = heightMM;
    auto holder = std::make_shared<EditTemplateViewModel>(label);
    // The board's capture of the label at one pixel per printer dot.
    QImage captured(int(widthMM * 8), int(heightMM * 8), QImage::Format_ARGB32_Premultiplied);
    captured.fill(Qt::white);

    resetPeak();
    const double before = peakMiB();
    for (auto _ : state) {
        EditTemplateViewModelSaveEX::SaveRequest request;
        request.ribbonData = label.ribbonData;
        if (fromPng)
            request.imageData = LabelFolderFiles::fastPng(captured);
        else
            request.picture = captured;  // as the editor hands over its capture
        bool ok = false;
        EditTemplateViewModelSaveEX::saveTemplateToDB(holder, std::move(request),
                                                      [&](const auto& result) { ok = result.ok(); }, context);
        clock.advance(0);
        if (!ok)
            state.SkipWithError("save failed");
    }
    state.counters["peak_MiB"] = peakMiB();
    state.counters["peak_rise_MiB"] = peakMiB() - before;
}

} // namespace

BENCHMARK(saveLabel)
    ->ArgNames({"w", "h", "elements", "png"})
    ->Args({50, 30, 20, 0})
    ->Args({500, 300, 20, 0})
    ->Args({50, 30, 20, 1})
    ->Args({500, 300, 20, 1})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
