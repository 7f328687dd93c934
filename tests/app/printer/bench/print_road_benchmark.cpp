// The print road of the print panel, for 1,000 and 10,000 labels, built exactly as the program
// builds it: the element renderers registered as at start-up, the panel's own off-screen board
// and its print (pages made to the end, every one handed to a printing service that keeps
// nothing), and the same 1,000 labels submitted to a CUPS queue (a raw queue of its own that
// passes each job to a printer on 127.0.0.1 which throws it away), timed until every job is
// completed. Peak RSS is reported per run. Before timing, it checks that labels 1 and 7 differ
// (their serial numbers do) and that the Code 128 and the QR code of a printed page decode.
#include "cups_test_queue.h"
#include "pdf_page.h"

#include "common/tool/freed_memory.h"
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "printer/cups_print_service.h"
#include "support/peak_memory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <atomic>
#include <cstdio>

namespace {

// Printed for --help and -h. The default counts named here repeat g_counts, and the default label
// repeats sampleLabel(), so they have to change together.
constexpr const char* kOptions = R"(Options of print_road_benchmark (before the benchmark's own):
  --label=<folder>   print the label stored in <folder>/template.json (default: a 50 x 30 mm
                     label with a text, a Code 128, a QR code and a serial number)
  --count=<n>        print n labels instead of 1,000 and 10,000
  --no-cups          leave out the run to the CUPS queue
The CUPS run adds a raw queue named after QV_CUPS_QUEUE (default QvTestPdf) with "_Bench", and
removes it afterwards; it is skipped when the scheduler cannot add it.
)";

// main() settles these three before the check and the benchmarks run. Each Panel reads g_label
// when it is built, so a later change does not reach an existing panel.
TemplateModel g_label;
// printThroughPanel runs once for each entry, the CUPS benchmark only for the first, so the list
// must not be empty.
QList<int> g_counts = {1000, 10000};
bool g_cups = true;

// Positions and sizes are in mm on a 50 x 30 label. The barcode and QR contents are repeated in
// checkTheLabelsPrinted(), which compares them with what it decodes from the printed page.
TemplateModel sampleLabel()
{
    TemplateModel label = makeTemplateModel(QStringLiteral("Bench"));
    label.width = 50;
    label.height = 30;
    TextRibbonModel text;
    text.x = 2; text.y = 1; text.width = 46; text.height = 5; text.fontSize = 3.5;
    text.content = QStringLiteral("Shelf A-12 Spare parts");
    BarcodeRibbonModel code;
    code.x = 2; code.y = 7; code.width = 28; code.height = 12;
    code.encondingType = int(BarcodeEncodingType::code128);
    code.content = QStringLiteral("QV-0012345");
    QrRibbonModel qr;
    qr.x = 32; qr.y = 7; qr.width = 16; qr.height = 16;
    qr.encodingType = int(QrcodeEncodingType::qrcode);
    qr.content = QStringLiteral("https://example.invalid/item/12345");
    SerialRibbonModel serial;
    serial.x = 2; serial.y = 21; serial.width = 28; serial.height = 6; serial.fontSize = 4;
    serial.prefix = QStringLiteral("No. "); serial.startValue = QStringLiteral("0001"); serial.incrementValue = 1;
    QList<EditRibbonBaseModel> wrappers;
    for (const RibbonModel& m : QList<RibbonModel>{text, code, qr, serial})
        wrappers.append(ribbonTransformTool().getRibbonBaseModel(m));
    // Gives the elements positions 0 to 3 in list order, before the JSON is made from the
    // wrappers.
    for (int i = 0; i < wrappers.size(); ++i)
        wrappers[i].position = i;
    label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
    return label;
}

// Takes every document at once and reports it completed: the road's own cost. Keeps the first.
class SinkService : public PrintService {
public:
    // Adds up the size of every submitted document and is never reset, so a total for one print
    // needs a service of its own.
    std::atomic<qint64> bytes{0};
    QByteArray first;
    QList<Printer> listPrinters() override { return {Printer{QStringLiteral("sink"), QStringLiteral("sink"), true, true}}; }
    std::unique_ptr<PrintJobSender> sender(const Printer&, const QSizeF&) override
    {
        // Each sender numbers its jobs from 1, and its first job overwrites `first`. The sender
        // keeps a plain pointer to the service, which therefore has to outlive it; callers declare
        // the service before the Panel for that reason.
        struct Sink : PrintJobSender {
            SinkService* service;
            int next = 1;
            JobSubmission submit(const QString&, const QByteArray& pdf) override
            {
                if (next == 1)
                    service->first = pdf;
                service->bytes += pdf.size();
                return {next++, {}, false};
            }
        };
        auto s = std::make_unique<Sink>();
        s->service = this;
        return s;
    }
    std::optional<PrintQueueStatus> queueStatus(const Printer&, int) override
    {
        PrintQueueStatus status;  // every job finished and already gone from the list
        return status;
    }
    // The job number is ignored: a job counts as completed as soon as anyone asks.
    PrintJobState jobState(int) override { return PrintJobState::completed; }
    bool cancelJob(const Printer&, int) override { return true; }
};

// The print panel over `service`, its printer chosen, its copies set.
struct Panel {
    // Builds the panel on a fresh database in a temporary folder, so no stored settings carry over
    // from one run to the next. It returns only once the printer list has loaded, because the
    // printer can be chosen by name only from a loaded list.
    Panel(PrintService& service, const QString& printer, int copies)
        : db(std::make_unique<HiveManager>())
    {
        db->initDB(dir.path());
        PrintPanelDeps deps;
        deps.service = &service;
        deps.printers = std::make_shared<PrinterList>(*db, PrinterList::serviceLister(service));
        // Far above the 10,000 labels of the largest default run.
        deps.maxPrintNum = 1e9;
        PrintPanelPrinter::Hooks hooks;
        hooks.toast = [this](const QString& text) { toasts.append(text); };
        deps.hooks = hooks;
        panel = std::make_unique<PrintTemplateDialog4>(g_label, false, std::nullopt, std::move(deps));
        // The list loads while events are handled, so a local event loop runs and a timer looks at
        // the phase every 5 ms. The loop ends at the first tick that finds the phase no longer
        // loading, whatever the outcome.
        QEventLoop wait;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &wait, [&] {
            if (panel->printers().state().phase != PrinterListState::Phase::loading)
                wait.quit();
        });
        tick.start(5);
        wait.exec();
        // Stays false when the name cannot be chosen; callers test it before relying on a print.
        chosen = panel->printers().updateCurrentPrint(printer);
        panel->setCopies(copies);
    }
    // Taps Print and runs the event loop until the print has ended, on the program's own clock.
    PrintReport print(const std::function<void(qint64)>& onAccepted = {})
    {
        PrintReport report;
        QEventLoop loop;
        // Connected before the tap so that the end of the print cannot be missed. The loop is the
        // context object, so the connection goes when print() returns and the lambda never touches
        // the dead locals `report` and `loop`.
        QObject::connect(panel.get(), &PrintTemplateDialog4::printFinished, &loop, [&](const PrintReport& r) {
            report = r;
            loop.quit();
        });
        QMetaObject::Connection accepted;
        if (onAccepted)
            accepted = QObject::connect(&panel->printer().road(), &PrintRoad::jobAccepted, &loop, [&](qint64 n, qint64) { onAccepted(n); });
        // A quit() before exec() has no effect, so this relies on printFinished arriving while the
        // loop below is running, not during the tap itself.
        panel->tapPrint();
        loop.exec();
        // Without a callback the handle is empty, and disconnecting an empty handle does nothing.
        QObject::disconnect(accepted);
        return report;
    }

    // Members are destroyed in reverse order, so the panel goes before the database it uses, and
    // the database before the folder that holds its files. Keep this order.
    QTemporaryDir dir;
    std::unique_ptr<HiveManager> db;
    std::unique_ptr<PrintTemplateDialog4> panel;
    QStringList toasts;
    bool chosen = false;
};

// Returns each code found as "format:text", for example "Code128:QV-0012345". Sorting makes the
// result independent of the order in which the reader finds the codes.
QStringList decodedCodes(const QImage& page)
{
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    // The view does not copy the pixels, so `grey` has to live until the reading is done. The row
    // length is passed separately because QImage pads rows to 4 bytes: a width of 401 takes 404
    // bytes.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    QStringList codes;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view))
        codes.append(QString::fromStdString(ZXing::ToString(result.format())) + u':' + QString::fromStdString(result.text()));
    codes.sort();
    return codes;
}

// What the panel prints is the label itself: numbered, with codes that read. False, with the
// reason on stderr, when not.
bool checkTheLabelsPrinted()
{
    SinkService sink;
    // Seven copies, so that label 7, compared below with label 1, belongs to the print.
    Panel p(sink, QStringLiteral("sink"), 7);
    if (!p.chosen || !p.panel->labelBoard().hasSerialOrExcel()) {
        std::fputs("check: the panel has no printer or the label no serial number\n", stderr);
        return p.chosen;  // a stored label without serial numbers is still worth timing
    }
    // Both arguments carry the label number, counted from 1. If the serial number did not reach
    // the drawing, the two pictures would be equal.
    const QImage first = p.panel->labelBoard().renderLabel(1, 1);
    const QImage seventh = p.panel->labelBoard().renderLabel(7, 7);
    if (first.isNull() || first == seventh) {
        std::fputs("check: labels 1 and 7 are the same picture although their serial numbers differ\n", stderr);
        return false;
    }
    const PrintReport report = p.print();
    if (!report.ok() || sink.first.isEmpty()) {
        std::fputs("check: the print of 7 labels did not succeed\n", stderr);
        return false;
    }
    const QStringList codes = decodedCodes(firstPdfPage(sink.first, qEnvironmentVariable("QV_KEEP_PRINTED_PAGE")));
    std::fprintf(stderr, "check: page 1 reads %s\n", qPrintable(codes.join(QStringLiteral(", "))));
    if (g_label.localUUID.startsWith(QStringLiteral("Bench")) || codes.size() < 2) {
        // The list is in the sorted order that decodedCodes() returns, Code128 before QRCode, and
        // the comparison is exact: an extra code on the page would fail it too. Only a label whose
        // localUUID starts with "Bench" is compared.
        const QStringList expected{QStringLiteral("Code128:QV-0012345"), QStringLiteral("QRCode:https://example.invalid/item/12345")};
        if (codes.size() >= 2 && codes != expected) {
            std::fputs("check: the codes of page 1 are not the label's\n", stderr);
            return false;
        }
        if (codes.size() < 2) {
            std::fputs("check: the Code 128 and the QR code of page 1 do not both decode\n", stderr);
            return false;
        }
    }
    return true;
}

// The panel is built before the timed loop, so opening the database and loading the printers stay
// out of the measured time.
void printThroughPanel(benchmark::State& state)
{
    const int count = int(state.range(0));
    SinkService sink;
    Panel p(sink, QStringLiteral("sink"), count);
    for (auto _ : state) {
        // Starts the peak afresh, so that the figure read after the print leaves out the check and
        // earlier runs.
        resetPeak();
        const PrintReport report = p.print();
        if (!report.ok() || report.completed != count)
            state.SkipWithError("the print reported a failure");
        state.counters["peak_rss_MiB"] = peakMiB();
        // 2,048,000 bytes for 1,000 labels give 2 KiB per label. The byte total covers the whole
        // life of the sink, so this holds for the single iteration that main() registers.
        state.counters["pdf_KiB_per_label"] = double(sink.bytes) / count / 1024.0;
        state.counters["dpi"] = p.panel->printer().road().dotsPerInch();
    }
    // kIsRate divides the count by the elapsed time, which is wall time through UseRealTime():
    // 1,000 labels in 4 s give 250. The count is that of one iteration.
    state.counters["labels_per_s"] = benchmark::Counter(double(count), benchmark::Counter::kIsRate);
}

void printThroughPanelToCups(benchmark::State& state)
{
    const int count = int(state.range(0));
    SinkPrinter printer;
    const QString queue = CupsTestQueue::queueName() + QStringLiteral("_Bench");
    // Clears a queue left behind by an interrupted run before adding it again under the same name.
    CupsTestQueue::removeQueue(queue);
    // On this early return no queue was added, so there is nothing to remove.
    if (printer.port() <= 0 || !CupsTestQueue::addSocketQueue(queue, printer.port())) {
        state.SkipWithError("no CUPS queue could be added");
        return;
    }
    CupsPrintService cups;
    Panel p(cups, queue, count);
    for (auto _ : state) {
        if (!p.chosen) {
            state.SkipWithError("the panel does not list the queue");
            // Leaves the loop instead of returning, so that the queue is still removed at the end.
            break;
        }
        QElapsedTimer clock;
        // Time until the last job was accepted, as opposed to completed, which is what the
        // benchmark's own time covers. It stays 0 if the count is never reached.
        qint64 allAcceptedNs = 0;
        clock.start();
        resetPeak();
        const PrintReport report = p.print([&](qint64 n) {
            if (n == count)
                allAcceptedNs = clock.nsecsElapsed();
        });
        if (!report.ok() || report.completed != count)
            state.SkipWithError("the print reported a failure");
        state.counters["completed"] = double(report.completed);
        state.counters["all_accepted_s"] = double(allAcceptedNs) / 1e9;
        state.counters["peak_rss_MiB"] = peakMiB();
    }
    // Reached after a successful, failed or skipped print alike, so the added queue does not stay
    // in the scheduler.
    CupsTestQueue::removeQueue(queue);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the QApplication is built, so this has to come first. A
    // value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does at start-up: without them the board draws no codes.
    keepFreedMemoryForReuse();
    RibbonViewModels::registerAll();
    g_label = sampleLabel();
    // Collects what is not an option of this program for the benchmark library. The loop starts at
    // 0 because the library expects the program name in front.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // "--label=" and "--count=" are both 8 characters long, hence mid(8): "--label=/tmp/x"
        // reads /tmp/x/template.json. An unreadable or unparsable file ends the program with 2,
        // before anything is printed.
        if (arg.startsWith(QStringLiteral("--label="))) {
            QFile file(arg.mid(8) + QStringLiteral("/template.json"));
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s/template.json\n", qPrintable(arg.mid(8)));
                return 2;
            }
            const auto stored = templateModelFromJson(QString::fromUtf8(file.readAll()));
            if (!stored) {
                std::fprintf(stderr, "cannot read %s/template.json\n", qPrintable(arg.mid(8)));
                return 2;
            }
            g_label = *stored;
        } else if (arg.startsWith(QStringLiteral("--count="))) {
            g_counts = {arg.mid(8).toInt()};
        } else if (arg == QStringLiteral("--no-cups")) {
            g_cups = false;
        } else {
            // The argument is also passed on, so for --help the library adds its own list after
            // this one.
            if (arg == QStringLiteral("--help") || arg == QStringLiteral("-h"))
                std::fputs(kOptions, stdout);
            rest.push_back(argv[i]);
        }
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    // A failed check ends the program with 1, so no times are reported for labels that came out
    // wrong.
    if (!checkTheLabelsPrinted())
        return 1;
    auto* panel = benchmark::RegisterBenchmark("printThroughPanel", printThroughPanel);
    for (int count : g_counts)
        panel->Arg(count);
    // One iteration is one whole print of all the labels, and the counters are worked out for
    // exactly one. Wall time is used because CPU time would leave out the waiting in the event
    // loop.
    panel->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
    // Only the first count goes to CUPS, 1,000 unless --count is given.
    if (g_cups)
        benchmark::RegisterBenchmark("printThroughPanelToCups", printThroughPanelToCups)
            ->Arg(g_counts.first())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
