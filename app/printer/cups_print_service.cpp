/*
 * Translates between the app's printing types and the runner's CUPS calls. Nothing is cached here:
 * each call takes the destination from the printer's address and asks the runner anew.
 * listPrinters() joins name and instance with a slash and destinationOf() splits them there again,
 * so the two must change together. Sending and the paper preview both build a
 * runner::CupsJobSender from the same printer and page size.
 */
#include "printer/cups_print_service.h"

#include "runner/cups_jobs.h"

namespace {

// The switch has no default, so a compiler can warn when the runner gains a state; unknown leaves
// through the last return.
PrintJobState fromCups(runner::CupsJobState state)
{
    switch (state) {
    case runner::CupsJobState::pending: return PrintJobState::pending;
    case runner::CupsJobState::held: return PrintJobState::held;
    case runner::CupsJobState::processing: return PrintJobState::processing;
    case runner::CupsJobState::stopped: return PrintJobState::stopped;
    case runner::CupsJobState::cancelled: return PrintJobState::cancelled;
    case runner::CupsJobState::aborted: return PrintJobState::aborted;
    case runner::CupsJobState::completed: return PrintJobState::completed;
    case runner::CupsJobState::unknown: break;
    }
    return PrintJobState::unknown;
}

// Works like fromCups(), with chosen as the result for whatever is not mapped by name.
PrintMedia::Fit fitOf(runner::CupsMediaFit fit)
{
    switch (fit) {
    case runner::CupsMediaFit::exact: return PrintMedia::Fit::exact;
    case runner::CupsMediaFit::custom: return PrintMedia::Fit::custom;
    case runner::CupsMediaFit::larger: return PrintMedia::Fit::larger;
    case runner::CupsMediaFit::scaled: return PrintMedia::Fit::scaled;
    case runner::CupsMediaFit::chosen: break;
    }
    return PrintMedia::Fit::chosen;
}

// A printer's address is its destination name, with "/instance" for an instance.
std::pair<std::string, std::string> destinationOf(const Printer& printer)
{
    // The name stands in for an empty address. The first slash splits: "Office/draft" gives
    // "Office" and "draft", while "Office" gives an empty instance.
    const QString url = printer.url.isEmpty() ? printer.name : printer.url;
    const qsizetype slash = url.indexOf(u'/');
    if (slash < 0)
        return {url.toStdString(), {}};
    return {url.left(slash).toStdString(), url.mid(slash + 1).toStdString()};
}

class CupsJobSenderAdapter : public PrintJobSender {
public:
    // Destination and page size are fixed for the adapter's life; another page size needs another
    // sender.
    CupsJobSenderAdapter(const Printer& printer, const QSizeF& pageMm)
        : m_sender(destinationOf(printer).first, destinationOf(printer).second, pageMm.width(), pageMm.height())
    {
    }
    JobSubmission submit(const QString& jobName, const QByteArray& pdf) override
    {
        // The length goes along because a PDF may hold zero bytes, which would end a plain C
        // string early.
        const runner::CupsSubmitResult result = m_sender.submitPdf(jobName.toStdString(), pdf.constData(), size_t(pdf.size()));
        // The order must follow the fields of JobSubmission: id, error, busy, printerGone.
        return {result.jobId, QString::fromStdString(result.error), result.busy, result.gone};
    }
    double dotsPerInch() const override { return m_sender.dotsPerInch(); }

private:
    runner::CupsJobSender m_sender;
};

} // namespace

QList<Printer> CupsPrintService::listPrinters()
{
    QList<Printer> printers;
    for (const runner::CupsDestination& dest : runner::listDestinations()) {
        QString name = QString::fromStdString(dest.name);
        // The instance becomes part of the name, so two instances of one printer stay apart in the
        // list.
        if (!dest.instance.empty())
            name += u'/' + QString::fromStdString(dest.instance);
        printers.append(Printer{name, name, dest.isDefault, true});
    }
    return printers;
}

std::unique_ptr<PrintJobSender> CupsPrintService::sender(const Printer& printer, const QSizeF& pageMm)
{
    return std::make_unique<CupsJobSenderAdapter>(printer, pageMm);
}

std::optional<PrintMedia> CupsPrintService::media(const Printer& printer, const QSizeF& pageMm)
{
    // The sender's own choice, so the panel shows the paper the jobs will ask for.
    const auto [name, instance] = destinationOf(printer);
    const runner::CupsJobSender sender(name, instance, pageMm.width(), pageMm.height());
    // A failed lookup gives nothing instead of a paper made of empty values.
    if (!sender.lookupError().empty())
        return std::nullopt;
    const runner::CupsMediaChoice& choice = sender.mediaChoice();
    PrintMedia media;
    // A paper without a name of its own is shown under the media the choice carries.
    media.name = QString::fromStdString(choice.paper.name.empty() ? choice.media : choice.paper.name);
    media.fit = fitOf(choice.fit);
    media.paperMm = QSizeF(choice.paper.widthMm, choice.paper.heightMm);
    media.marginsMm = QMarginsF(choice.paper.leftMm, choice.paper.topMm, choice.paper.rightMm, choice.paper.bottomMm);
    return media;
}

std::optional<PrintQueueStatus> CupsPrintService::queueStatus(const Printer& printer, int firstJobId)
{
    // The instance is left out: in CUPS, instances are sets of options on one queue.
    const std::optional<runner::CupsQueueStatus> status = runner::queueStatus(destinationOf(printer).first, firstJobId);
    // PrintRoad takes an empty result to mean that the printer is gone, so it must not stand for a
    // mere lack of job data; jobsListed tells that.
    if (!status)
        return std::nullopt;
    PrintQueueStatus out{status->stopped, QString::fromStdString(status->stateMessage), {}, status->jobsListed};
    for (const auto& [id, state] : status->jobs)
        out.jobs[id] = fromCups(state);
    return out;
}

PrintJobState CupsPrintService::jobState(int jobId)
{
    // The id is enough, as a CUPS scheduler numbers its jobs across all its printers.
    return fromCups(runner::jobState(jobId));
}

bool CupsPrintService::cancelJob(const Printer& printer, int jobId)
{
    return runner::cancelJob(destinationOf(printer).first, jobId);
}

PrintService& printService()
{
    // Created at the first call and shared by all callers; C++ lets one thread alone do the
    // initialising.
    static CupsPrintService service;
    return service;
}
