// The print road of one label, from the document to finished one-page PDF job documents, for
// 1,000 and 10,000 labels (peak RSS reported per run), and the same 1,000 labels submitted to a
// CUPS queue (time until CUPS has accepted every job). printRoadToPdf draws with the stand-in
// renderer; printRoadThroughBoard draws through the print panel's own off-screen label board,
// with whatever element renderers the board has. Arguments before the benchmark's own:
//   --label=<label folder with template.json>   (default: a built-in 50 × 30 mm label with a
//                                                text, a Code 128, a QR code and a serial number)
//   --count=<n>                                 (one more run of n labels)
// The CUPS run uses a queue of its own, kept disabled so nothing is rendered, and cancels each
// job once accepted; it is skipped without CUPS.
#include "bench_label_renderer.h"

#include "pages/edit/dialog/print_panel_dialog/print_label_board.h"

#include "printer/cups_print_service.h"
#include "printer/print_page_format.h"
#include "printer/print_road.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <atomic>
#include "support/peak_memory.h"

namespace {

TemplateModel g_label;
QList<int> g_counts = {1000, 10000};

// Takes every document at once and reports it completed: the road's own cost.
class SinkService : public PrintService {
public:
    std::atomic<qint64> bytes{0};
    QList<Printer> listPrinters() override { return {}; }
    std::unique_ptr<PrintJobSender> sender(const Printer&) override
    {
        struct Sink : PrintJobSender {
            SinkService* service;
            std::atomic<int> next{1};
            JobSubmission submit(const QString&, const QByteArray& pdf) override
            {
                service->bytes += pdf.size();
                return {next++, {}, false};
            }
        };
        auto s = std::make_unique<Sink>();
        s->service = this;
        return s;
    }
    std::optional<PrintQueueStatus> queueStatus(const Printer&) override { return PrintQueueStatus{}; }
    PrintJobState jobState(int) override { return PrintJobState::completed; }
    bool cancelJob(const Printer&, int) override { return true; }
};

PrintRoadRequest requestFor(const TemplateModel& label, int count, const QString& printer, bool numbered)
{
    QList<int> range;
    for (int i = 1; i <= count; ++i)
        range.append(i);
    PrintRoadRequest r;
    r.printer = Printer{printer, printer, false, true};
    r.pageFormat = PrintPageFormat::getPdfPageFormat(label);
    r.rotation = label.rotation;
    r.plan = PrintPlan::make(IndexPageModel{count, 1, 1, PrintRangeType::all, {}}, range, numbered, false, true);
    return r;
}

PrintReport runRoad(PrintService& service, LabelRenderer& renderer, const PrintRoadRequest& request,
                    std::function<void(qint64)> onAccepted = {})
{
    PrintRoad road(service, renderer);
    PrintReport report;
    QEventLoop loop;
    QObject::connect(&road, &PrintRoad::finished, &loop, [&](const PrintReport& r) {
        report = r;
        loop.quit();
    });
    if (onAccepted)
        QObject::connect(&road, &PrintRoad::jobAccepted, &loop, [&](qint64 n, qint64) { onAccepted(n); });
    road.start(request);
    loop.exec();
    return report;
}

void printRoadToPdf(benchmark::State& state)
{
    const int count = int(state.range(0));
    BenchLabelRenderer renderer(g_label);
    for (auto _ : state) {
        SinkService sink;
        resetPeak();
        const PrintReport report = runRoad(sink, renderer, requestFor(g_label, count, QStringLiteral("sink"), renderer.numbered()));
        if (!report.ok())
            state.SkipWithError("the road reported a failure");
        state.counters["peak_rss_MiB"] = peakMiB();
        state.counters["pdf_KiB_per_label"] = double(sink.bytes) / count / 1024.0;
    }
    state.counters["labels_per_s"] = benchmark::Counter(double(count), benchmark::Counter::kIsRate);
}

void printRoadThroughBoard(benchmark::State& state)
{
    const int count = int(state.range(0));
    PrintLabelBoard board(g_label);
    for (auto _ : state) {
        SinkService sink;
        resetPeak();
        const PrintReport report = runRoad(sink, board, requestFor(g_label, count, QStringLiteral("sink"), board.hasSerialOrExcel()));
        if (!report.ok())
            state.SkipWithError("the road reported a failure");
        state.counters["peak_rss_MiB"] = peakMiB();
        state.counters["pdf_KiB_per_label"] = double(sink.bytes) / count / 1024.0;
    }
    state.counters["labels_per_s"] = benchmark::Counter(double(count), benchmark::Counter::kIsRate);
}

int run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30'000);
    return p.exitCode();
}

// CUPS, with each job cancelled once accepted so the disabled queue never fills up.
class CancellingCups : public CupsPrintService {
public:
    std::unique_ptr<PrintJobSender> sender(const Printer& printer) override
    {
        struct Sender : PrintJobSender {
            std::unique_ptr<PrintJobSender> inner;
            Printer printer;
            CancellingCups* owner;
            JobSubmission submit(const QString& name, const QByteArray& pdf) override
            {
                JobSubmission s = inner->submit(name, pdf);
                if (s.accepted()) {
                    QElapsedTimer t;
                    t.start();
                    owner->cancelJob(printer, s.jobId);
                    owner->cancelNs += t.nsecsElapsed();
                }
                return s;
            }
        };
        auto s = std::make_unique<Sender>();
        s->inner = CupsPrintService::sender(printer);
        s->printer = printer;
        s->owner = this;
        return s;
    }
    std::atomic<qint64> cancelNs{0};
};

void submitToCups(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QString queue = QStringLiteral("QvBench%1").arg(QCoreApplication::applicationPid());
    if (run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                                        QStringLiteral("cups-pdf:/"), QStringLiteral("-m"),
                                        QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")})
            != 0
        || run(QStringLiteral("cupsdisable"), {queue}) != 0) {
        state.SkipWithError("no CUPS queue could be added");
        return;
    }
    BenchLabelRenderer renderer(g_label);
    for (auto _ : state) {
        CancellingCups cups;
        QElapsedTimer clock;
        qint64 allAcceptedNs = 0;
        clock.start();
        const PrintReport report = runRoad(cups, renderer, requestFor(g_label, count, queue, renderer.numbered()), [&](qint64 n) {
            if (n == count)
                allAcceptedNs = clock.nsecsElapsed();
        });
        state.counters["accepted"] = double(report.accepted);
        state.counters["all_accepted_s"] = double(allAcceptedNs) / 1e9;
        state.counters["cancel_calls_s"] = double(cups.cancelNs) / 1e9;
        state.counters["accepted_less_cancels_s"] = double(allAcceptedNs - cups.cancelNs) / 1e9;
    }
    run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_label = benchSampleLabel();
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QStringLiteral("--label="))) {
            QFile file(arg.mid(8) + QStringLiteral("/template.json"));
            if (!file.open(QIODevice::ReadOnly) || !templateModelFromJson(QString::fromUtf8(file.readAll()))) {
                fprintf(stderr, "cannot read %s/template.json\n", qPrintable(arg.mid(8)));
                return 2;
            }
            file.seek(0);
            g_label = *templateModelFromJson(QString::fromUtf8(file.readAll()));
        } else if (arg.startsWith(QStringLiteral("--count="))) {
            g_counts = {arg.mid(8).toInt()};
        } else {
            rest.push_back(argv[i]);
        }
    }
    auto* road = benchmark::RegisterBenchmark("printRoadToPdf", printRoadToPdf);
    for (int count : g_counts)
        road->Arg(count);
    road->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
    auto* boardRoad = benchmark::RegisterBenchmark("printRoadThroughBoard", printRoadThroughBoard);
    for (int count : g_counts)
        boardRoad->Arg(count);
    boardRoad->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
    benchmark::RegisterBenchmark("submitToCups", submitToCups)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
