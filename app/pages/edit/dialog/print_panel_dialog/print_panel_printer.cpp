/*
 * Runs one print at a time from request to report. printImage checks the request, takes the cover
 * while the board is still untouched by the print, and hands a plan to the print road; the road's
 * finished signal leads to onFinished, which records what was printed, tells the user of failures
 * and passes the report on. m_record and m_printerName carry the request's data across that gap.
 * Apart from this, followPrinter sets the renderer's dots for the chosen printer, asking the
 * printer on a worker thread.
 */
#include "pages/edit/dialog/print_panel_dialog/print_panel_printer.h"

#include "common/log/llog.h"
#include "l10n/localize.h"
#include "pages/home/provider/printer_info_view_model.h"
#include "pages/last_open/provider/last_open_view_model.h"
#include "printer/index_page_vm2.h"
#include "printer/print_page_format.h"
#include "widget/overlay/app_overlay.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QtConcurrent>

#include <algorithm>

namespace {

// Hooks may be left unset, and calling an empty std::function would throw.
void call(const std::function<void()>& f)
{
    if (f)
        f();
}

std::optional<QByteArray> encodePng(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    return bytes;
}

// The fallback is static so that a reference to it can be returned.
const Localize& texts()
{
    // Before any language is loaded the accessors give their English texts.
    static const Localize english;
    const Localize* current = Localize::current();
    return current ? *current : english;
}

QString reasonText(PrintProblem why)
{
    const Localize& t = texts();
    switch (why) {
    case PrintProblem::notDrawn: return t.printWhyNotDrawn();
    case PrintProblem::refused: return t.printWhyRefused();
    case PrintProblem::printerStopped: return t.printWhyStopped();
    case PrintProblem::printerGone: return t.printWhyGone();
    case PrintProblem::jobCancelled: return t.printWhyCancelled();
    case PrintProblem::jobAborted: return t.printWhyAborted();
    case PrintProblem::jobLost: return t.printWhyLost();
    }
    return {};
}

// "1–3, 7, 9–12": ascending, each number once; past a few runs the rest is cut to "…".
QString labelRuns(QList<int> labels)
{
    constexpr int kRunsShown = 8;
    std::sort(labels.begin(), labels.end());
    labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
    QStringList runs;
    // Each pass takes one run from i to j. Labels 3, 1, 2, 7, 7 are sorted and thinned to 1, 2, 3,
    // 7 and give "1–3, 7". The limit is tested only when a further run exists, so exactly eight
    // runs show no "…" and a ninth brings it.
    for (qsizetype i = 0; i < labels.size();) {
        qsizetype j = i;
        while (j + 1 < labels.size() && labels[j + 1] == labels[j] + 1)
            ++j;
        if (runs.size() == kRunsShown) {
            runs.append(QStringLiteral("…"));
            break;
        }
        runs.append(j == i ? QString::number(labels[i]) : QStringLiteral("%1–%2").arg(labels[i]).arg(labels[j]));
        i = j + 1;
    }
    return runs.join(QStringLiteral(", "));
}

// The copies of `copies` that a print began: all of them when every label reached the printer
// (finished, or still queued there), none when none did. Copies are sent one after the other,
// each its run of labels.
qint64 printedCopies(const PrintReport& report, qint64 copies)
{
    const qint64 printed = report.completed + report.waiting;
    // Also keeps the division below from meeting a zero total.
    if (report.total <= 0 || printed <= 0 || copies <= 0)
        return 0;
    if (printed >= report.total)
        return copies;
    // Rounded up, so a copy that was only begun counts. With 6 labels in 3 copies, 3 printed
    // labels give (3 * 3 + 5) / 6 = 2: one whole copy and the start of the second.
    return std::min(copies, (printed * copies + report.total - 1) / report.total);
}

} // namespace

QStringList printReportMessages(const PrintReport& report, const QString& printerName)
{
    QStringList lines;
    const Localize& t = texts();
    // An error of the print as a whole replaces the lines for single labels and for the queue.
    if (!report.error.isEmpty()) {
        lines.append(keyLookup(QStringLiteral("printFailedRetry")));
        return lines;
    }
    for (const PrintFailure& failure : report.failures) {
        QString why = reasonText(failure.why);
        if (!failure.element.isEmpty())
            why += QStringLiteral(" (") + failure.element + QLatin1Char(')');
        // Numbered labels are named by their runs; otherwise only how many failed out of the total
        // is told.
        lines.append(report.numbered ? t.printLabelsNotPrinted(labelRuns(failure.labels), why)
                                     : t.printCopiesNotPrinted(qint64(failure.labels.size()), report.total, why));
    }
    if (report.waiting > 0)
        lines.append(t.printLabelsQueued(report.waiting, printerName));
    return lines;
}

PrintPanelPrinter::Hooks PrintPanelPrinter::appHooks(std::function<void(std::optional<QByteArray>, qint64, const QString&)> saveHistory)
{
    Hooks hooks;
    hooks.toast = [](const QString& text) { showToastLocalize(text); };
    hooks.showLoading = [] { showLodingLocalize(); };
    hooks.closeLoading = [] { dismissDialog(); };
    hooks.saveHistory = std::move(saveHistory);
    hooks.addLastOpen = [](const TemplateModel& label) { lastOpenViewModelProvider().read()->addTemplate(label); };
    // The model's value is passed on as it is; modelDpi drops one that is not above zero.
    hooks.printerDpi = [](const QString& printer) -> std::optional<double> {
        const std::optional<PrinterInfoModel> model = printerInfoViewModelProvider().read()->getPrinterInfoModel(printer);
        if (!model)
            return std::nullopt;
        return double(model->dpi);
    };
    return hooks;
}

PrintPanelPrinter::PrintPanelPrinter(PrintService& service, LabelRenderer& renderer, Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_renderer(renderer)
    , m_hooks(std::move(hooks))
    , m_road(service, renderer)
{
    connect(&m_road, &PrintRoad::finished, this, &PrintPanelPrinter::onFinished);
}

double PrintPanelPrinter::modelDpi(const QString& printer) const
{
    if (m_hooks.printerDpi) {
        if (const std::optional<double> found = m_hooks.printerDpi(printer); found && *found > 0)
            return *found;
    }
    return kDefaultDpi;
}

void PrintPanelPrinter::followPrinter(const Printer& printer, const TemplateModel& label, std::function<void()> done)
{
    // Every call takes a new number, which makes older questions stale. If A is asked as 1 and B
    // as 2, A's late answer finds 1 against 2 and is dropped without calling its done.
    const int asked = ++m_followed;
    const PdfPageFormat page = PrintPageFormat::getPdfPageFormat(label);
    const double fallback = modelDpi(printer.name);
    const QSizeF labelMm(label.width, label.height);
    const auto judge = [this, asked, page, labelMm, done = std::move(done)](double printerDpi, double fallback) {
        // New dots during a print would change the picture size between its labels, so the answer
        // is dropped then too.
        if (asked != m_followed || m_road.running())
            return;
        m_renderer.setPrintDots(PrintDots::of(labelMm, PrintRoad::drawingDpi(printerDpi, fallback, page)));
        if (done)
            done();
    };
    // There is no queue to ask, so the board's resolution is used and done runs before this call
    // returns. The number taken above still cancels a pending answer.
    if (printer.name == kPseudoPrinterName || printer.name.isEmpty()) {
        judge(0, LabelRenderer::kBoardDpi);
        return;
    }
    PrintService* service = &m_service;
    const QSizeF pageMm(page.width / PdfPageFormat::kPointsPerMm, page.height / PdfPageFormat::kPointsPerMm);
    auto* watcher = new QFutureWatcher<double>(this);
    // Connected before the future is set, so a quick answer is not missed. The result can still be
    // read after deleteLater, which deletes only once control is back in the event loop.
    connect(watcher, &QFutureWatcher<double>::finished, this, [watcher, judge, fallback] {
        watcher->deleteLater();
        judge(watcher->result(), fallback);
    });
    // The worker gets copies of the printer and page size and does not touch this object's
    // members. The sender is created, asked and destroyed on that thread; 0 stands for no sender,
    // and the fallback is handed to drawingDpi beside it.
    watcher->setFuture(QtConcurrent::run(&m_askPool, [service, printer, pageMm] {
        const std::unique_ptr<PrintJobSender> sender = service->sender(printer, pageMm);
        return sender ? sender->dotsPerInch() : 0.0;
    }));
}

bool PrintPanelPrinter::printImage(const Request& request, IndexPageVM2& range)
{
    // m_record and m_printerName have room for one print only, so a second start must not
    // overwrite them.
    if (m_road.running())
        return false;
    if (request.printer.name == kPseudoPrinterName) {
        if (m_hooks.toast)
            m_hooks.toast(kNoPrinterToast);
        return false;
    }
    const double dpi = modelDpi(request.printer.name);

    const IndexPageModel state = range.getState();
    m_record.reset();
    if (request.saveHistory) {
        // The cover keeps the background and the mirror, but not the turn; it is taken before
        // the print fills the board with its rows.
        QImage cover = m_renderer.renderCover();
        if (request.mirror && !cover.isNull())
            cover = cover.mirrored(true, false);
        // The page count of the range state is the number of copies asked for. It is stored now
        // because the range may have changed by the time the print ends.
        m_record = Record{encodePng(cover), request.label, state.page};
    }

    // Kept for the messages and the history entry, which are made after the request is gone.
    m_printerName = request.printer.name;
    PrintRoadRequest road;
    road.printer = request.printer;
    road.dpi = dpi;
    road.pageFormat = request.pageFormat;
    road.rotation = request.label.rotation;
    road.mirror = request.mirror;
    road.plan = PrintPlan::make(state, range.getPrintRange(), request.hasSerialOrExcel, request.hasExcel, range.headerFlag());
    // Shown before the start, so the overlay is already up when onFinished closes it.
    call(m_hooks.showLoading);
    m_road.start(road, &range);
    return true;
}

void PrintPanelPrinter::onFinished(const PrintReport& report)
{
    call(m_hooks.closeLoading);
    // The record is used once and cleared, so it cannot be logged again for a later print that
    // asked for no history.
    if (m_record) {
        recordPrinted(*m_record, report);
        m_record.reset();
    }
    // The log gets the raw numbers and problem texts, the user the localized lines. A report that
    // yields no lines shows no toast.
    if (!report.ok()) {
        QStringList labels;
        for (int label : report.failedLabels)
            labels.append(QString::number(label));
        llog().e(QStringLiteral("print: %1 of %2 labels done; failed labels [%3]; %4 waiting; %5 %6")
                     .arg(report.completed)
                     .arg(report.total)
                     .arg(labels.join(QStringLiteral(", ")))
                     .arg(report.waiting)
                     .arg(report.error, report.problems.join(QStringLiteral("; "))));
        const QStringList lines = printReportMessages(report, m_printerName);
        if (m_hooks.toast && !lines.isEmpty())
            m_hooks.toast(lines.join(u'\n'));
    }
    emit finished(report);
}

void PrintPanelPrinter::recordPrinted(const Record& record, const PrintReport& report)
{
    // Only what reached the printer is logged: a print refused as a whole leaves the history and
    // the recently opened list as they were; a partial one counts the copies it began.
    const qint64 copies = printedCopies(report, record.copies);
    if (copies == 0)
        return;
    if (m_hooks.saveHistory)
        m_hooks.saveHistory(record.cover, copies, m_printerName);
    // The history copy above is saved for any label, but one with neither a preview nor a local
    // directory is not put in the recently opened list.
    if (record.label.preview.isEmpty() && record.label.localDirectoryName.isEmpty())
        return;
    // A copy is changed, because the record is const. It carries the copies begun, which after a
    // partial print may be fewer than were asked for.
    TemplateModel printed = record.label;
    printed.localHistoryPrintNum = copies;
    if (m_hooks.addLastOpen)
        m_hooks.addLastOpen(printed);
}
