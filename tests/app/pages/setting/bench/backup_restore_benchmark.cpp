// Backup and restore of a local library of 1, 100 and 1,000 labels (about 5 KB of label JSON
// and a 50 KB preview each) in a temporary data folder, without the fixed pauses (fake clock).
// Reports the peak resident memory of the process during the runs.
#include "manager/database/hive_manager.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/setting/backup/backup_restore.h"
#include "support/backup_library.h"
#include "support/clock_wait.h"
#include "support/fake_clock.h"
#include "support/peak_memory.h"
#include "support/test_files.h"
#include "tool/file/file_tool_ex.h"
#include "tool/id/random_sha1.h"

#include <QGuiApplication>
#include <QObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// A library of `count` labels with their folders, in a fresh data folder.
struct Library {
    explicit Library(int count)
    {
        const QString data = dir.filePath(QStringLiteral("data"));
        ok = db.initDB(data).ok();
        context = backupContextIn(data, db, QStringLiteral("k"));
        // Noise does not compress, as a real preview barely does.
        QByteArray preview(50 * 1024, Qt::Uninitialized);
        QRandomGenerator random(7);
        for (char& b : preview)
            b = char(random.bounded(256));
        preview.replace(0, 8, QByteArray("\x89PNG\r\n\x1a\n", 8));
        for (int i = 0; i < count; ++i) {
            TemplateModel label = makeTemplateModel(QStringLiteral("label %1").arg(i));
            label.ribbonData = QString(QStringLiteral("[{\"type\":0,\"content\":\"%1\"}]")).arg(QString(4800, QLatin1Char('x')));
            label.localDirectoryName = randomSHA1();
            const QString folder = context.localRoot + QLatin1Char('/') + label.localDirectoryName;
            writeFile(folder + QStringLiteral("/template.json"), templateModelToJson(label).toUtf8());
            writeFile(folder + QStringLiteral("/preview.png"), preview);
            ok = ok && db.templates().addTemplateModel(label);
        }
        archive = dir.filePath(QStringLiteral("backup.zip"));
    }

    QTemporaryDir dir;
    HiveManager db;
    BackupContext context;
    QString archive;
    bool ok = false;
};

void backupLibrary(benchmark::State& state)
{
    FakeClock clock;
    QObject guard;
    Library library(int(state.range(0)));
    if (!library.ok)
        return state.SkipWithError("library");
    resetPeak();
    for (auto _ : state) {
        std::optional<bool> ok;
        BackupRestore::backup(library.archive, library.context, &guard, [&](const auto& r) { ok = r.ok(); });
        // The files and the archive are written on workers and report back through the event loop.
        if (!advanceUntil(clock, 1000, [&] { return ok.has_value(); }, 120'000) || !*ok)
            return state.SkipWithError("backup failed");
    }
    state.counters["peak_MiB"] = peakMiB();
}

void restoreLibrary(benchmark::State& state)
{
    FakeClock clock;
    QObject guard;
    Library library(int(state.range(0)));
    std::optional<bool> ok;
    BackupRestore::backup(library.archive, library.context, &guard, [&](const auto& r) { ok = r.ok(); });
    if (!advanceUntil(clock, 1000, [&] { return ok.has_value(); }, 120'000) || !*ok)
        return state.SkipWithError("backup failed");
    resetPeak();
    for (auto _ : state) {
        std::optional<BackupRestore::RestoreResult> result;
        BackupRestore::recove(library.archive, library.context, &guard, [&](const auto& r) { result = r; });
        // The restore runs on a worker and reports back through the event loop.
        if (!advanceUntil(clock, 100, [&] { return result.has_value(); }, 120'000)
            || result->outcome != BackupRestore::RestoreResult::Outcome::restored)
            return state.SkipWithError("restore failed");
        state.PauseTiming();
        // Each run restores into the library it started with.
        for (const TemplateModel& label : library.db.templates().getAllTemplateModel()) {
            if (label.name.startsWith(QStringLiteral("Restore_"))) {
                library.db.templates().deleteTemplateModel(label);
                FileToolEX::deleteDirectory(library.context.localRoot + QLatin1Char('/') + label.localDirectoryName);
            }
        }
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = peakMiB();
}

} // namespace

BENCHMARK(backupLibrary)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(restoreLibrary)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
