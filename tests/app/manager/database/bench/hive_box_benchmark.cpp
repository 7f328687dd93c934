// Speed of the box engine: opening a box of 10,000 stored labels (against a plain read plus
// CRC-32 of the same file), 10,000 small puts, and the compaction of a 100 MB box.
#include "manager/database/adapter/register_adapters.h"
#include "manager/database/box/box.h"
#include "manager/database/box/crc32.h"
#include "manager/database/box/frame_codec.h"
#include "pages/edit/models/base/template_model.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Folder and registry shared by the benchmarks. Both members are built before the constructor body
// runs, so dir.path() is already valid when the token key's path is made.
struct Fixture {
    Fixture()
    {
        registerAdapters(registry, std::make_shared<TokenProtector>(dir.path() + QStringLiteral("/token.key")));
    }
    QString path(const QString& file) const { return dir.path() + QLatin1Char('/') + file; }
    QTemporaryDir dir;
    hive::TypeRegistry registry;
};

Fixture& fixture()
{
    // Built on first use, which falls inside main after the application object exists, and kept
    // until the process ends. That lets two benchmarks share one labels.hive; the temporary folder
    // goes away with it.
    static Fixture f;
    return f;
}

// Makes label number i with a name and folder name that depend only on i, and a ribbon text of six
// elements so that the record has a realistic size.
TemplateModel label(int i)
{
    TemplateModel m = makeTemplateModel(QStringLiteral("Label %1").arg(i));
    m.device = QStringLiteral("Q1");
    // Folder names are random SHA-1 digits; these are as spread out.
    m.localDirectoryName = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha1).toHex());
    QString ribbons = QStringLiteral("[");
    for (int e = 0; e < 6; ++e)
        ribbons += QStringLiteral(R"({"data":"{\"text\":\"Element %1 äöü\",\"x\":1.5,\"y\":2.5,\"width\":20.0,\"height\":8.0,\"fontSize\":3.2}","type":1,"ribbonUUID":"%2"},)")
                       .arg(e)
                       .arg(m.localUUID);
    // Each element ends with a comma, so the last comma is overwritten with the closing bracket,
    // which leaves a valid JSON array.
    ribbons.back() = QLatin1Char(']');
    m.ribbonData = ribbons;
    return m;
}

// Writes the shared box once: later calls find the file and return. The box closes on leaving this
// function, which frees its lock for the benchmark that opens it next.
void writeLabelBox()
{
    Fixture& f = fixture();
    if (QFile::exists(f.path(QStringLiteral("labels.hive"))))
        return;
    auto box = hive::Box::open(f.dir.path(), QStringLiteral("labels"), f.registry);
    std::vector<hive::Box::KeyValue> batch;
    // label(i) is called twice for each entry. The key still belongs to its record, because the
    // folder name is the SHA-1 of i and comes out the same both times.
    for (int i = 0; i < 10000; ++i)
        batch.emplace_back(label(i).localDirectoryName, hive::HiveValue::record(label(i)));
    box.value()->putAll(batch);
}

void BM_OpenBoxOf10000Labels(benchmark::State& state)
{
    writeLabelBox();
    Fixture& f = fixture();
    for (auto _ : state) {
        auto box = hive::Box::open(f.dir.path(), QStringLiteral("labels"), f.registry);
        benchmark::DoNotOptimize(box.value()->count());
        // Closing the box is left out of the measured time, so the figure covers only opening and
        // counting.
        state.PauseTiming();
        box.value().reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFile(f.path(QStringLiteral("labels.hive"))).size());
}
BENCHMARK(BM_OpenBoxOf10000Labels)->Unit(benchmark::kMillisecond);

// Gives the lower bound to compare the opening with: the same bytes read and checksummed, but not
// decoded or indexed. Both benchmarks report bytes per second over the same file size.
void BM_ReadAndCrcOfTheSameFile(benchmark::State& state)
{
    writeLabelBox();
    Fixture& f = fixture();
    for (auto _ : state) {
        QFile file(f.path(QStringLiteral("labels.hive")));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        // Without this the compiler could drop the checksum, as nothing else uses it.
        benchmark::DoNotOptimize(hive::crc32(bytes.constData(), bytes.size()));
    }
    state.SetBytesProcessed(state.iterations() * QFile(f.path(QStringLiteral("labels.hive"))).size());
}
BENCHMARK(BM_ReadAndCrcOfTheSameFile)->Unit(benchmark::kMillisecond);

void BM_Put10000SmallValues(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration starts from an empty box. The 10,000 keys are distinct, so no frame
        // becomes obsolete and no compaction falls into the measured loop.
        QFile::remove(f.path(QStringLiteral("small.hive")));
        auto box = hive::Box::open(f.dir.path(), QStringLiteral("small"), f.registry);
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i)
            box.value()->put(QString::number(i), hive::HiveValue(i));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Put10000SmallValues)->Unit(benchmark::kMillisecond);

// 100 MB of frames: 1,000 keys of 50 KB, each written twice, so half of the file is obsolete.
void writeBigFile(const QString& path)
{
    const hive::HiveValue value(QByteArray(50 * 1024, 'v'));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The second round repeats the keys of the first, which makes the first 1,000 frames obsolete.
    // The frames go straight into the file because single puts through a box would compact it on
    // the way: 1,000 obsolete frames against 1,000 entries is over the threshold.
    for (int round = 0; round < 2; ++round) {
        hive::ByteWriter w;
        for (int i = 0; i < 1000; ++i)
            hive::encodeFrame(w, QStringLiteral("key%1").arg(i), &value, fixture().registry);
        file.write(w.data(), w.size());
    }
}

void BM_Compact100MBBox(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        // Compaction halves the file, so it has to be written anew for each iteration, outside the
        // measured time.
        writeBigFile(f.path(QStringLiteral("big.hive")));
        auto box = hive::Box::open(f.dir.path(), QStringLiteral("big"), f.registry);
        state.ResumeTiming();
        box.value()->compact();
    }
    // Counts the nominal size of the input, not the half that survives.
    state.SetBytesProcessed(state.iterations() * 100 * 1024 * 1024);
}
// The fixed count limits how often the slow, unmeasured setup is repeated.
BENCHMARK(BM_Compact100MBBox)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The application object must exist before any benchmark runs, as they use Qt and build the
    // shared fixture on demand.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
