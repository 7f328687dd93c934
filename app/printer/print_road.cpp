/*
 * Carries one print from request to report. Labels are drawn on the object's own thread, turned
 * into PDF pages in one pool, and submitted, polled and cancelled in a second pool with a single
 * thread. start() opens the sender, onSenderReady() settles the resolution, and pump() then runs
 * after finished pages, submissions and polls to draw ahead and send from the front. Results
 * return to the object's thread, where the report, the queue and the open jobs are changed without
 * locks. Once no job is left to send or follow, finish() delivers the report.
 */
#include "printer/print_road.h"

#include "common/tool/pdf_tool.h"
#include "printer/index_page_vm2.h"
#include "printer/print_page_format.h"
#include "tool/image/image_tool.h"

#include <QFutureWatcher>
#include <QMetaObject>
#include <QtConcurrent>

#include <cmath>

namespace {

// Used when neither the printer nor the request gives a usable resolution.
constexpr double kDefaultDpi = 203;
// Larger labels are refused: each picture in flight would take hundreds of megabytes.
constexpr qint64 kMaxLabelDots = 40'000'000;
// Memory the pictures and pages in flight may take together.
constexpr qint64 kInFlightBytes = 256LL << 20;

// The page format counts in points, while PrintDots and the service take millimetres.
QSizeF pageMillimetres(const PdfPageFormat& page)
{
    return {page.width / PdfPageFormat::kPointsPerMm, page.height / PdfPageFormat::kPointsPerMm};
}

QString problemText(PrintProblem why)
{
    switch (why) {
    case PrintProblem::notDrawn: return QStringLiteral("the label could not be drawn");
    case PrintProblem::refused: return QStringLiteral("the printer did not take the job");
    case PrintProblem::printerStopped: return QStringLiteral("the printer is stopped");
    case PrintProblem::printerGone: return QStringLiteral("the printer is no longer available");
    case PrintProblem::jobCancelled: return QStringLiteral("the job was cancelled at the printer");
    case PrintProblem::jobAborted: return QStringLiteral("the printer aborted the job");
    case PrintProblem::jobLost: return QStringLiteral("the printing service lost track of the job");
    }
    return {};
}

// Runs onDone once, on the context's thread, through the event loop, so a caller is never
// re-entered even when the future is already finished. The watcher belongs to the context: if that
// is destroyed first, the callback is dropped.
template <class T, class F>
void whenDone(QObject* context, const QFuture<T>& future, F onDone)
{
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcher<T>::finished, context, [watcher, onDone = std::move(onDone)] {
        // Deleted later, because the watcher is still emitting its signal here.
        watcher->deleteLater();
        onDone(watcher->future());
    });
    // Set after connecting, so that the finished signal cannot be missed.
    watcher->setFuture(future);
}

} // namespace

PrintRoad::PrintRoad(PrintService& service, LabelRenderer& renderer, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_renderer(renderer)
{
    // Leaves one core for the thread that draws: 8 cores give 7 threads, a single core still gives
    // 1, and 8 is the most.
    m_pagePool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 8));
    // With one thread, calls to the sender and the service run one after another and cannot
    // overlap.
    m_sendPool.setMaxThreadCount(1);
    // The thread does not expire, so the same one serves the sender between jobs.
    m_sendPool.setExpiryTimeout(-1);
}

PrintRoad::~PrintRoad()
{
    m_pollTimer.cancel();
    m_retryTimer.cancel();
    // Tasks in the send pool use this object, its sender and the service, so they must end before
    // the members go. This blocks until a call under way returns.
    m_pagePool.waitForDone();
    m_sendPool.waitForDone();
}

// Gives the first reason against the request, or an empty text. The order matters: the page's size
// must be known to be finite and positive before it is converted to dots.
QString PrintRoad::refusal(const PrintRoadRequest& request) const
{
    if (m_running)
        return QStringLiteral("a print is already running");
    if (request.printer.name == kPseudoPrinterName || request.printer.name.isEmpty())
        return QStringLiteral("no printer is chosen");
    if (!PrintPageFormat::turnDegrees(request.rotation))
        return QStringLiteral("the print direction %1 is none of 0, 90, 180 and 270").arg(request.rotation);
    const PdfPageFormat& page = request.pageFormat;
    if (!std::isfinite(page.width) || !std::isfinite(page.height) || page.width <= 0 || page.height <= 0)
        return QStringLiteral("the label has no size");
    const PrintDots dots = PrintDots::of(pageMillimetres(page), LabelRenderer::kBoardDpi);
    // Measured at the board's resolution, because the dot limit in drawingDpi() does not push the
    // resolution below that. The cast keeps the product from overflowing an int.
    if (dots.isNull() || qint64(dots.dots.width()) * dots.dots.height() > kMaxLabelDots)
        return QStringLiteral("the label is too large to print");
    if (request.plan.total() <= 0)
        return QStringLiteral("there is nothing to print");
    if (request.plan.total() > kMaxJobs)
        return QStringLiteral("a print of %1 labels is more than %2").arg(request.plan.total()).arg(kMaxJobs);
    return {};
}

void PrintRoad::start(const PrintRoadRequest& request, IndexPageVM2* range)
{
    // The refusal is reported from a local object, so a print already running keeps its own
    // request and report.
    if (QString problem = refusal(request); !problem.isEmpty()) {
        PrintReport report;
        report.total = request.plan.total();
        report.error = problem;
        // Queued, so the signal arrives after start() has returned.
        QMetaObject::invokeMethod(this, [this, report] { emit finished(report); }, Qt::QueuedConnection);
        return;
    }
    m_request = request;
    if (!std::isfinite(m_request.dpi) || m_request.dpi <= 0)
        m_request.dpi = kDefaultDpi;
    m_range = range;
    m_report = PrintReport{};
    m_report.total = request.plan.total();
    m_report.numbered = request.plan.numbered;
    m_running = true;
    // Keeps pump() idle until the resolution and the window are known.
    m_senderReady = false;
    m_halted.reset();
    m_nextJob = 0;
    m_sending = false;
    m_inFlight.clear();
    m_keptPages.clear();
    m_openJobs.clear();
    m_lastPollFreed = true;
    // The time without change is counted from here until a job is accepted or leaves the open
    // list.
    m_lastChangeMs = appClock().nowMs();
    if (m_range) {
        m_range->updateCureentIdx(0);
        m_range->setProgress(0);
    }

    // The printer is asked first: its resolution decides how the pages are drawn.
    const Printer printer = request.printer;
    const QSizeF pageMm = pageMillimetres(request.pageFormat);
    // Opened on the send pool because asking a printer may take long; the tasks that use m_sender
    // run there too. A missing sender reports 0, which drawingDpi() takes as unknown.
    QFuture<double> ready = QtConcurrent::run(&m_sendPool, [this, printer, pageMm] {
        m_sender = m_service.sender(printer, pageMm);
        return m_sender ? m_sender->dotsPerInch() : 0.0;
    });
    whenDone(this, ready, [this](const QFuture<double>& done) { onSenderReady(done.result()); });
}

// Takes the first usable value of printer, request and default, then caps it at kMaxDpi and at the
// dot limit.
double PrintRoad::drawingDpi(double printerDpi, double fallbackDpi, const PdfPageFormat& page)
{
    double dpi = std::isfinite(printerDpi) && printerDpi > 0 ? printerDpi
        : std::isfinite(fallbackDpi) && fallbackDpi > 0     ? fallbackDpi
                                                             : kDefaultDpi;
    const QSize dots = PrintDots::of(pageMillimetres(page), LabelRenderer::kBoardDpi).dots;
    // At least 1, as it is divided by below.
    const double boardDots = std::max(1.0, double(dots.width()) * dots.height());
    // At most the printer's resolution, and never more pixels than a label may have.
    const double fitting = LabelRenderer::kBoardDpi * std::sqrt(double(kMaxLabelDots) / boardDots);
    return std::min({dpi, kMaxDpi, std::max(LabelRenderer::kBoardDpi, fitting)});
}

void PrintRoad::onSenderReady(double printerDpi)
{
    const QSizeF pageMm = pageMillimetres(m_request.pageFormat);
    // Replaces the requested resolution with the one in use; the page writer reads it from the
    // request later, so it must be settled before any page is made.
    m_request.dpi = drawingDpi(printerDpi, m_request.dpi, m_request.pageFormat);
    const QSize dots = PrintDots::of(pageMm, LabelRenderer::kBoardDpi).dots;
    const double boardDots = std::max(1.0, double(dots.width()) * dots.height());
    // The label's dots at that resolution, once: the picture is drawn at them, turned onto the
    // page's, and the page writer lays it on them one to one.
    m_pageDots = PrintDots::of(pageMm, m_request.dpi);
    // A quarter turn swaps the sides: for a page of 400 x 600 dots the label is drawn at 600 x
    // 400.
    const bool sideways = PrintPageFormat::turnDegrees(m_request.rotation).value_or(0) % 180 != 0;
    m_labelDots = sideways ? m_pageDots.transposed() : m_pageDots;
    m_renderer.setPrintDots(m_labelDots);

    const double scale = m_request.dpi / LabelRenderer::kBoardDpi;
    // Twice the board's resolution means four times the dots, hence the squared scale.
    const qint64 pictureBytes = std::max<qint64>(1, qint64(boardDots * scale * scale * 8));
    // A picture of 40,000,000 dots counts 320,000,000 bytes, more than the allowance, so the
    // division gives 0 and the clamp lifts it to 1; otherwise no print would move. With 7 threads
    // the most is 16.
    m_window = int(std::clamp<qint64>(kInFlightBytes / pictureBytes, 1, 2 * m_pagePool.maxThreadCount() + 2));
    m_senderReady = true;
    pump();
}

// The one place that moves the print on. It may be called at any time: it does nothing before the
// sender is ready or after the end, and otherwise does what is possible now.
void PrintRoad::pump()
{
    if (!m_running || !m_senderReady)
        return;
    // Runs before sending, so that after a halt the queue is already empty and nothing more goes
    // out.
    fillWindow();
    sendHead();
    // Also reached when every label failed; the open jobs are then empty and the print ends at
    // once.
    if (m_nextJob == m_report.total && m_inFlight.empty() && !m_sending) {
        if (m_request.plan.numbered && m_range)
            m_range->updateIndex(m_request.plan.last);
        // Everything sent: ask at once rather than at the next tick.
        if (m_openJobs.empty())
            finish();
        else if (!m_polling)
            poll();
    }
}

void PrintRoad::fillWindow()
{
    const PrintPlan& plan = m_request.plan;
    // A job being submitted right now is no longer in the queue, so onSent() settles it
    // separately. Afterwards m_nextJob equals the total, which lets pump() reach its end.
    if (m_halted) {
        // Nothing more is drawn or sent: the labels being drawn and every label still to come
        // fail for the same reason, in job order.
        for (const Slot& slot : m_inFlight)
            failLabel(slot.label, m_halted->first, m_halted->second);
        m_inFlight.clear();
        while (m_nextJob < m_report.total)
            failLabel(plan.labelOfJob(m_nextJob++), m_halted->first, m_halted->second);
        m_keptPages.clear();
        return;
    }
    // With 3 passes of 4 labels this is 8: jobs 0 to 7 keep or reuse pages, and jobs 8 to 11 let
    // them go.
    const qint64 lastPassStart = (plan.passes - 1) * plan.labelCount();
    while (m_nextJob < m_report.total && qsizetype(m_inFlight.size()) < m_window) {
        const qint64 job = m_nextJob++;
        const int label = plan.labelOfJob(job);
        QFuture<Page> page;
        // The kept page may still be in the making; copies of a QFuture share one result, so both
        // slots wait for the same work.
        if (auto kept = m_keptPages.find(label); kept != m_keptPages.end()) {
            page = kept->second;
        } else {
            // The one capture of the road: the label at its exact dots, as PNG.
            QSize drawn;
            // Runs the renderer here, not in the pool, and notes the picture's size on the way for
            // the check below.
            const std::optional<QByteArray> png = ImageTool::widget2Png([&](double) {
                const QImage picture = plan.numbered ? m_renderer.renderLabel(label, plan.dataRowOf(label)) : m_renderer.renderPlain();
                drawn = picture.size();
                return picture;
            });
            if (plan.numbered && m_range)
                m_range->updateIndex(label);
            // The renderer's reason is read at once, before drawing another label can replace it.
            if (!png) {
                page = QtFuture::makeReadyFuture(Page{{}, problemText(PrintProblem::notDrawn), m_renderer.lastRefusal()});
            } else if (drawn != m_labelDots.dots) {
                // Fitting it to the page would resample it and cut whole rows of dots.
                page = QtFuture::makeReadyFuture(Page{{}, QStringLiteral("the picture of %1 x %2 dots is not the label's %3 x %4 dots")
                                                              .arg(drawn.width())
                                                              .arg(drawn.height())
                                                              .arg(m_labelDots.dots.width())
                                                              .arg(m_labelDots.dots.height())});
            } else {
                const PrintRoadRequest& r = m_request;
                // Captures values and not this object, so the work shares no changing state with
                // the print.
                page = QtConcurrent::run(&m_pagePool, [png = *png, rotation = r.rotation, mirror = r.mirror, format = r.pageFormat,
                                                       dpi = r.dpi] {
                    const std::optional<QByteArray> turned = PrintPageFormat::turnForPrint(png, rotation, mirror);
                    const QImage picture = turned ? ImageTool::decodeImage(*turned) : QImage();
                    if (picture.isNull())
                        return Page{{}, QStringLiteral("the picture could not be turned to the print direction")};
                    PdfResult pdf = PdfTool::imageToPDFList(format, {picture}, dpi);
                    return Page{pdf.bytes, pdf.error};
                });
            }
            // Later copies send the same page again instead of drawing it anew.
            if (job < lastPassStart)
                m_keptPages.emplace(label, page);
        }
        // The last pass needs each page once more, so the map gives it up here and the slot alone
        // holds it.
        if (job >= lastPassStart)
            m_keptPages.erase(label);
        m_inFlight.push_back({job, label, page});
        // A page finished out of turn also calls pump(), but waits in the queue until those before
        // it are gone.
        whenDone(this, page, [this](const QFuture<Page>&) { pump(); });
    }
}

// Submits one page at a time in job order: an unfinished page at the front holds back finished
// ones behind it, and a full printer queue holds back all.
void PrintRoad::sendHead()
{
    while (!m_sending && !m_inFlight.empty() && m_inFlight.front().page.isFinished()
           && qint64(m_openJobs.size()) < kMaxQueuedJobs) {
        Slot slot = m_inFlight.front();
        m_inFlight.pop_front();
        const Page page = slot.page.result();
        // A page that failed takes no submission; its label is noted and the loop goes on to the
        // next.
        if (!page.error.isEmpty()) {
            failLabel(slot.label, PrintProblem::notDrawn, page.error, page.element);
            continue;
        }
        // Set before the task starts, and ends the loop; onSent() clears it.
        m_sending = true;
        const QString jobName = m_request.jobName;
        const QByteArray pdf = page.pdf;
        QFuture<JobSubmission> sent = QtConcurrent::run(&m_sendPool, [this, jobName, pdf] {
            return m_sender ? m_sender->submit(jobName, pdf) : JobSubmission{0, QStringLiteral("no connection to the printer")};
        });
        // Slot and page travel along, so that a busy answer can queue the same bytes again.
        whenDone(this, sent, [this, slot, page](const QFuture<JobSubmission>& done) { onSent(slot, page, done.result()); });
    }
    // The printer holds all it may: rather than idle until the next tick, ask at once while
    // asking still finds finished jobs.
    if (!m_halted && !m_sending && !m_polling && m_lastPollFreed && qint64(m_openJobs.size()) >= kMaxQueuedJobs)
        poll();
}

// Settles one submission: accepted jobs are followed, a busy service gets the page again, a
// missing printer stops the whole print, and any other refusal costs this label alone.
void PrintRoad::onSent(const Slot& slot, const Page& page, const JobSubmission& submission)
{
    m_sending = false;
    if (submission.accepted()) {
        ++m_report.accepted;
        m_openJobs[submission.jobId] = OpenJob{slot.label};
        m_lastChangeMs = appClock().nowMs();
        emit jobAccepted(m_report.accepted, m_report.total);
        if (m_range) {
            // The count is 64 bits wide and the panel's is an int, so it is capped.
            m_range->updateCureentIdx(int(std::min<qint64>(m_report.accepted, INT_MAX)));
            // 3 of 4 jobs accepted show as 75 percent.
            m_range->setProgress(double(m_report.accepted) / double(m_report.total) * 100.0);
        }
        // Followed from now on: the service forgets finished jobs beyond its history limit, so
        // waiting until everything is sent could miss how a job ended.
        schedulePoll();
    } else if (submission.busy && !m_halted && appClock().nowMs() - m_lastChangeMs < kStallMs) {
        // The service holds too many jobs: send this page again once some have finished.
        Slot again = slot;
        // The page is already made, so a finished future lets sendHead() take it without waiting.
        again.page = QtFuture::makeReadyFuture(page);
        // Back to the front, or later labels would overtake it.
        m_inFlight.push_front(again);
        // Stays set while waiting, though nothing is being sent: pages finishing meanwhile call
        // pump(), which would otherwise try again too early.
        m_sending = true;
        m_retryTimer.startOnce(kPollMs, [this] {
            m_sending = false;
            // With no poll running or due, one is made first to clear finished jobs, and
            // onPolled() then calls pump().
            if (m_polling || m_pollTimer.isActive())
                pump();
            else
                poll();
        });
        return;
    } else if (submission.printerGone) {
        // The label already taken from the queue is failed here; halt() covers those still queued
        // or to come.
        failLabel(slot.label, PrintProblem::printerGone, submission.error);
        halt(PrintProblem::printerGone, submission.error);
    } else {
        // A busy answer also ends here once the print was halted or nothing has changed for
        // kStallMs.
        failLabel(slot.label, PrintProblem::refused, submission.error);
    }
    pump();
}

void PrintRoad::schedulePoll()
{
    // Keeps to one poll at a time, running or due, so it may be called after each accepted job.
    if (m_running && !m_polling && !m_pollTimer.isActive())
        m_pollTimer.startOnce(kPollMs, [this] { poll(); });
}

void PrintRoad::poll()
{
    if (m_polling)
        return;
    // An early poll takes the place of the one that was due.
    m_pollTimer.cancel();
    m_polling = true;
    // A copy of the ids for the pool thread, as the map may grow meanwhile. The set is sorted, so
    // its first id is the lowest and marks where the listing begins.
    std::set<int> asked;
    for (const auto& [id, job] : m_openJobs)
        asked.insert(id);
    const Printer printer = m_request.printer;
    QFuture<std::optional<PrintQueueStatus>> polled = QtConcurrent::run(&m_sendPool, [this, printer, asked] {
        std::optional<PrintQueueStatus> status = m_service.queueStatus(printer, asked.empty() ? 0 : *asked.begin());
        if (status && status->jobsListed) {
            // A job missing from the list may still be known on its own: ask before judging it.
            for (int id : asked) {
                if (status->jobs.contains(id))
                    continue;
                if (const PrintJobState state = m_service.jobState(id); state != PrintJobState::unknown)
                    status->jobs[id] = state;
            }
        }
        return status;
    });
    whenDone(this, polled, [this, asked](const QFuture<std::optional<PrintQueueStatus>>& done) { onPolled(asked, done.result()); });
}

void PrintRoad::onPolled(const std::set<int>& asked, const std::optional<PrintQueueStatus>& status)
{
    m_polling = false;
    // An answer that arrives after the print has ended is dropped.
    if (!m_running)
        return;
    const size_t openBefore = m_openJobs.size();
    if (!status) {
        // Deleting a printer cancels its jobs.
        for (int id : asked)
            fail(id, PrintProblem::printerGone, {}, false);
        halt(PrintProblem::printerGone, {});
    } else {
        const QString why = status->message;
        // Only jobs accepted before the poll was made: the answer knows of no later ones. No
        // answer on the jobs tells nothing about them.
        for (int id : status->jobsListed ? asked : std::set<int>{}) {
            auto open = m_openJobs.find(id);
            if (open == m_openJobs.end())
                continue;
            const auto known = status->jobs.find(id);
            if (known == status->jobs.end()) {
                // Forgotten: finished long enough ago to fall out of the service's history.
                if (open->second.seenPrinting) {
                    ++m_report.completed;
                    m_openJobs.erase(open);
                } else {
                    fail(id, PrintProblem::jobLost, {}, false);
                }
                continue;
            }
            switch (known->second) {
            case PrintJobState::completed:
                ++m_report.completed;
                m_openJobs.erase(open);
                break;
            case PrintJobState::cancelled: fail(id, PrintProblem::jobCancelled, {}, false); break;
            case PrintJobState::aborted: fail(id, PrintProblem::jobAborted, {}, false); break;
            // A stopped job is still queued and could print later, so it is cancelled; cancelled
            // and aborted ones are over and need no such call.
            case PrintJobState::stopped: fail(id, PrintProblem::printerStopped, why, true); break;
            case PrintJobState::processing:
                // Remembered for later polls: if the service then forgets the job, it counts as
                // completed and not as lost.
                open->second.seenPrinting = true;
                if (status->stopped)
                    fail(id, PrintProblem::printerStopped, why, true);
                break;
            // Pending, held and unknown jobs stay open unless the printer itself has stopped.
            default:
                if (status->stopped)
                    fail(id, PrintProblem::printerStopped, why, true);
                break;
            }
        }
        if (status->stopped)
            halt(PrintProblem::printerStopped, why);
    }
    // sendHead() asks again at once only after a poll that freed something; otherwise the timer
    // sets the pace.
    m_lastPollFreed = m_openJobs.size() < openBefore;
    if (m_openJobs.size() != openBefore)
        m_lastChangeMs = appClock().nowMs();

    const bool stalled = appClock().nowMs() - m_lastChangeMs >= kStallMs;
    // The same condition as in pump(): nothing left to draw, to send or on its way.
    const bool allSent = m_nextJob == m_report.total && m_inFlight.empty() && !m_sending;
    if (!allSent) {
        if (stalled && qint64(m_openJobs.size()) >= kMaxQueuedJobs) {
            // The printer takes no more: what it holds is reported waiting once the rest is
            // given up, unsent.
            halt(PrintProblem::refused, QStringLiteral("the printer has printed nothing for %1 s").arg(kStallMs / 1000));
        }
        // Scheduled before pump(), which can finish the print and cancels the timer when it does.
        if (!m_openJobs.empty())
            schedulePoll();
        pump();
        return;
    }
    if (m_openJobs.empty()) {
        finish();
    } else if (stalled) {
        // Given up waiting, not failed: the jobs stay queued and print once the printer answers.
        for (const auto& [id, job] : m_openJobs)
            m_report.waitingLabels.append(job.label);
        m_report.waiting = qint64(m_openJobs.size());
        addProblem(QStringLiteral("jobs are still waiting at the printer"));
        finish();
    } else {
        schedulePoll();
    }
}

// Closes an open job as failed. A job no longer open is ignored, so its label is not counted
// twice.
void PrintRoad::fail(int jobId, PrintProblem why, const QString& detail, bool cancel)
{
    const auto open = m_openJobs.find(jobId);
    if (open == m_openJobs.end())
        return;
    // Uses the entry's label before erase() makes the iterator invalid.
    failLabel(open->second.label, why, detail);
    m_openJobs.erase(open);
    if (cancel) {
        // A job reported as failed must not print later behind the user's back.
        const Printer printer = m_request.printer;
        // Queued behind the calls already waiting in the send pool, so this thread does not wait
        // for the service.
        m_sendPool.start([this, printer, jobId] { m_service.cancelJob(printer, jobId); });
    }
}

// Notes a label three ways: in the plain list, in its group and as a line for the log. Labels 2
// and 5 refused alike make one group with both numbers, while a different element makes a group of
// its own.
void PrintRoad::failLabel(int label, PrintProblem why, const QString& detail, const QString& element)
{
    m_report.failedLabels.append(label);
    auto group = std::find_if(m_report.failures.begin(), m_report.failures.end(),
                              [why, &element](const PrintFailure& f) { return f.why == why && f.element == element; });
    if (group == m_report.failures.end()) {
        m_report.failures.append({why, {}, element});
        // Fetched anew, as appending may move the list's storage.
        group = m_report.failures.end() - 1;
    }
    group->labels.append(label);
    const QString text = problemText(why);
    // A detail that merely repeats the general text is not written twice.
    QString problem = detail.isEmpty() || detail == text ? text : text + QStringLiteral(": ") + detail;
    if (!element.isEmpty())
        problem += QStringLiteral(" (") + element + QLatin1Char(')');
    addProblem(problem);
}

void PrintRoad::halt(PrintProblem why, const QString& detail)
{
    // The first reason stays and later ones are ignored. This only records it; fillWindow() gives
    // up the remaining labels at the next pump().
    if (!m_halted)
        m_halted = std::pair{why, detail};
}

void PrintRoad::addProblem(const QString& reason)
{
    if (!m_report.problems.contains(reason))
        m_report.problems.append(reason);
}

void PrintRoad::finish()
{
    // From here pump() and late polls do nothing, and a new print may start; the report is copied
    // into the queued call, so that print cannot overwrite it.
    m_running = false;
    m_pollTimer.cancel();
    m_retryTimer.cancel();
    m_keptPages.clear();
    // Always after start() has returned, like a refusal.
    QMetaObject::invokeMethod(this, [this, report = m_report] { emit finished(report); }, Qt::QueuedConnection);
}
