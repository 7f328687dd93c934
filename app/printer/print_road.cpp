#include "printer/print_road.h"

#include "common/tool/pdf_tool.h"
#include "pages/edit/models/base/template_model_ex.h"
#include "printer/index_page_vm2.h"
#include "printer/print_page_format.h"

#include <QFutureWatcher>
#include <QMetaObject>
#include <QtConcurrent>

#include <cmath>

namespace {

constexpr double kDefaultDpi = 203;
// Larger labels are refused: each picture in flight would take hundreds of megabytes.
constexpr qint64 kMaxLabelDots = 40'000'000;
// Memory the pictures and pages in flight may take together.
constexpr qint64 kInFlightBytes = 256LL << 20;

QSize labelDots(const PdfPageFormat& page)
{
    const double wMm = page.width / PdfPageFormat::kPointsPerMm;
    const double hMm = page.height / PdfPageFormat::kPointsPerMm;
    return QSize(int(std::min(1e9, TemplateModelEX::printerDots(wMm))), int(std::min(1e9, TemplateModelEX::printerDots(hMm))));
}

template <class T, class F>
void whenDone(QObject* context, const QFuture<T>& future, F onDone)
{
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcher<T>::finished, context, [watcher, onDone = std::move(onDone)] {
        watcher->deleteLater();
        onDone(watcher->future());
    });
    watcher->setFuture(future);
}

} // namespace

PrintRoad::PrintRoad(PrintService& service, LabelRenderer& renderer, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_renderer(renderer)
{
    m_pagePool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 8));
    m_sendPool.setMaxThreadCount(1);
    m_sendPool.setExpiryTimeout(-1);
}

PrintRoad::~PrintRoad()
{
    m_pollTimer.cancel();
    m_pagePool.waitForDone();
    m_sendPool.waitForDone();
}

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
    const QSize dots = labelDots(page);
    if (qint64(dots.width()) * dots.height() > kMaxLabelDots)
        return QStringLiteral("the label is too large to print");
    if (request.plan.total() <= 0)
        return QStringLiteral("there is nothing to print");
    if (request.plan.total() > kMaxJobs)
        return QStringLiteral("a print of %1 labels is more than %2").arg(request.plan.total()).arg(kMaxJobs);
    return {};
}

void PrintRoad::start(const PrintRoadRequest& request, IndexPageVM2* range)
{
    if (QString problem = refusal(request); !problem.isEmpty()) {
        PrintReport report;
        report.total = request.plan.total();
        report.error = problem;
        QMetaObject::invokeMethod(this, [this, report] { emit finished(report); }, Qt::QueuedConnection);
        return;
    }
    m_request = request;
    if (!std::isfinite(m_request.dpi) || m_request.dpi <= 0)
        m_request.dpi = kDefaultDpi;
    m_range = range;
    m_report = PrintReport{};
    m_report.total = request.plan.total();
    m_running = true;
    m_nextJob = 0;
    m_sending = false;
    m_inFlight.clear();
    m_keptPages.clear();
    m_jobLabels.clear();
    m_openJobs.clear();
    m_lastChangeMs = appClock().nowMs();

    const QSize dots = labelDots(request.pageFormat);
    const qint64 pictureBytes = std::max<qint64>(1, qint64(dots.width()) * dots.height() * 8);
    m_window = int(std::clamp<qint64>(kInFlightBytes / pictureBytes, 1, 2 * m_pagePool.maxThreadCount() + 2));

    const Printer printer = request.printer;
    m_sendPool.start([this, printer] { m_sender = m_service.sender(printer); });
    if (m_range) {
        m_range->updateCureentIdx(0);
        m_range->setProgress(0);
    }
    pump();
}

void PrintRoad::pump()
{
    if (!m_running)
        return;
    fillWindow();
    sendHead();
    if (m_nextJob == m_report.total && m_inFlight.empty() && !m_sending && !m_polling && !m_pollTimer.isActive()) {
        if (m_request.plan.numbered && m_range)
            m_range->updateIndex(m_request.plan.last);
        if (m_openJobs.empty())
            finish();
        else
            poll();
    }
}

void PrintRoad::fillWindow()
{
    const PrintPlan& plan = m_request.plan;
    const qint64 lastPassStart = (plan.passes - 1) * plan.labelCount();
    while (m_nextJob < m_report.total && qsizetype(m_inFlight.size()) < m_window) {
        const qint64 job = m_nextJob++;
        const int label = plan.labelOfJob(job);
        QFuture<Page> page;
        if (auto kept = m_keptPages.find(label); kept != m_keptPages.end()) {
            page = kept->second;
        } else {
            const QImage picture = plan.numbered ? m_renderer.renderLabel(label, plan.dataRowOf(label)) : m_renderer.renderPlain();
            if (plan.numbered && m_range)
                m_range->updateIndex(label);
            if (picture.isNull()) {
                page = QtFuture::makeReadyFuture(Page{{}, QStringLiteral("the label could not be drawn")});
            } else {
                const PrintRoadRequest& r = m_request;
                page = QtConcurrent::run(&m_pagePool, [picture, rotation = r.rotation, mirror = r.mirror, format = r.pageFormat,
                                                       dpi = r.dpi] {
                    const std::optional<QImage> turned = PrintPageFormat::turnForPrint(picture, rotation, mirror);
                    if (!turned)
                        return Page{{}, QStringLiteral("unknown print direction")};
                    PdfResult pdf = PdfTool::imageToPDFList(format, {*turned}, dpi);
                    return Page{pdf.bytes, pdf.error};
                });
            }
            // Later copies send the same page again instead of drawing it anew.
            if (job < lastPassStart)
                m_keptPages.emplace(label, page);
        }
        if (job >= lastPassStart)
            m_keptPages.erase(label);
        m_inFlight.push_back({job, label, page});
        whenDone(this, page, [this](const QFuture<Page>&) { pump(); });
    }
}

void PrintRoad::sendHead()
{
    while (!m_sending && !m_inFlight.empty() && m_inFlight.front().page.isFinished()) {
        Slot slot = m_inFlight.front();
        m_inFlight.pop_front();
        const Page page = slot.page.result();
        if (!page.error.isEmpty()) {
            m_report.failedLabels.append(slot.label);
            addProblem(page.error);
            continue;
        }
        m_sending = true;
        const QString jobName = m_request.jobName;
        const QByteArray pdf = page.pdf;
        QFuture<JobSubmission> sent = QtConcurrent::run(&m_sendPool, [this, jobName, pdf] {
            return m_sender ? m_sender->submit(jobName, pdf) : JobSubmission{0, QStringLiteral("no connection to the printer")};
        });
        whenDone(this, sent, [this, slot, page](const QFuture<JobSubmission>& done) { onSent(slot, page, done.result()); });
    }
}

void PrintRoad::onSent(const Slot& slot, const Page& page, const JobSubmission& submission)
{
    m_sending = false;
    if (submission.accepted()) {
        ++m_report.accepted;
        m_jobLabels[submission.jobId] = slot.label;
        m_openJobs.insert(submission.jobId);
        m_lastChangeMs = appClock().nowMs();
        emit jobAccepted(m_report.accepted, m_report.total);
        if (m_range) {
            m_range->updateCureentIdx(int(std::min<qint64>(m_report.accepted, INT_MAX)));
            m_range->setProgress(double(m_report.accepted) / double(m_report.total) * 100.0);
        }
    } else if (submission.busy && appClock().nowMs() - m_lastChangeMs < kStallMs) {
        // The service holds too many jobs: send this page again once some have finished.
        Slot again = slot;
        again.page = QtFuture::makeReadyFuture(page);
        m_inFlight.push_front(again);
        m_sending = true;
        m_pollTimer.startOnce(kPollMs, [this] {
            m_sending = false;
            poll();
        });
        return;
    } else {
        m_report.failedLabels.append(slot.label);
        addProblem(submission.error);
    }
    pump();
}

void PrintRoad::poll()
{
    if (m_polling)
        return;
    m_polling = true;
    const std::set<int> open = m_openJobs;
    const Printer printer = m_request.printer;
    QFuture<PollResult> polled = QtConcurrent::run(&m_sendPool, [this, open, printer] {
        PollResult result;
        result.status = m_service.queueStatus(printer);
        if (result.status) {
            for (int id : open) {
                if (!result.status->unfinished.count(id))
                    result.finalStates[id] = m_service.jobState(id);
            }
        }
        return result;
    });
    whenDone(this, polled, [this](const QFuture<PollResult>& done) { onPolled(done.result()); });
}

void PrintRoad::onPolled(const PollResult& result)
{
    m_polling = false;
    const size_t openBefore = m_openJobs.size();
    if (!result.status) {
        for (int id : std::set<int>(m_openJobs))
            fail(id, QStringLiteral("the printer is no longer available"), false);
    } else {
        for (const auto& [id, state] : result.finalStates) {
            if (!m_openJobs.count(id))
                continue;
            switch (state) {
            case PrintJobState::completed:
                ++m_report.completed;
                m_openJobs.erase(id);
                break;
            case PrintJobState::cancelled: fail(id, QStringLiteral("the job was cancelled at the printer"), false); break;
            case PrintJobState::aborted: fail(id, QStringLiteral("the printer aborted the job"), false); break;
            default:
                // Not listed as unfinished, yet not known as finished either.
                fail(id, QStringLiteral("the printing service lost track of the job"), false);
                break;
            }
        }
        for (const auto& [id, state] : result.status->unfinished) {
            if (!m_openJobs.count(id))
                continue;
            const QString why = result.status->message.isEmpty() ? QString() : QStringLiteral(": ") + result.status->message;
            if (state == PrintJobState::stopped)
                fail(id, QStringLiteral("the printer stopped the job") + why, true);
            else if (result.status->stopped)
                fail(id, QStringLiteral("the printer is stopped") + why, true);
        }
    }
    if (m_openJobs.size() != openBefore)
        m_lastChangeMs = appClock().nowMs();

    const bool allSent = m_nextJob == m_report.total && m_inFlight.empty() && !m_sending;
    if (!allSent) {
        pump();
        return;
    }
    if (m_openJobs.empty()) {
        finish();
    } else if (appClock().nowMs() - m_lastChangeMs >= kStallMs) {
        m_report.waiting = qint64(m_openJobs.size());
        addProblem(QStringLiteral("jobs are still waiting at the printer"));
        finish();
    } else {
        m_pollTimer.startOnce(kPollMs, [this] { poll(); });
    }
}

void PrintRoad::fail(int jobId, const QString& reason, bool cancel)
{
    m_report.failedLabels.append(m_jobLabels[jobId]);
    m_openJobs.erase(jobId);
    addProblem(reason);
    if (cancel) {
        // A job reported as failed must not print later behind the user's back.
        const Printer printer = m_request.printer;
        m_sendPool.start([this, printer, jobId] { m_service.cancelJob(printer, jobId); });
    }
}

void PrintRoad::addProblem(const QString& reason)
{
    if (!m_report.problems.contains(reason))
        m_report.problems.append(reason);
}

void PrintRoad::finish()
{
    m_running = false;
    m_pollTimer.cancel();
    m_keptPages.clear();
    // Always after start() has returned, like a refusal.
    QMetaObject::invokeMethod(this, [this, report = m_report] { emit finished(report); }, Qt::QueuedConnection);
}
