#include "printer/cups_print_service.h"

#include "runner/cups_jobs.h"

namespace {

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

// A printer's address is its destination name, with "/instance" for an instance.
std::pair<std::string, std::string> destinationOf(const Printer& printer)
{
    const QString url = printer.url.isEmpty() ? printer.name : printer.url;
    const qsizetype slash = url.indexOf(u'/');
    if (slash < 0)
        return {url.toStdString(), {}};
    return {url.left(slash).toStdString(), url.mid(slash + 1).toStdString()};
}

class CupsJobSenderAdapter : public PrintJobSender {
public:
    CupsJobSenderAdapter(const Printer& printer, const QSizeF& pageMm)
        : m_sender(destinationOf(printer).first, destinationOf(printer).second, pageMm.width(), pageMm.height())
    {
    }
    JobSubmission submit(const QString& jobName, const QByteArray& pdf) override
    {
        const runner::CupsSubmitResult result = m_sender.submitPdf(jobName.toStdString(), pdf.constData(), size_t(pdf.size()));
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

std::optional<PrintQueueStatus> CupsPrintService::queueStatus(const Printer& printer, int firstJobId)
{
    const std::optional<runner::CupsQueueStatus> status = runner::queueStatus(destinationOf(printer).first, firstJobId);
    if (!status)
        return std::nullopt;
    PrintQueueStatus out{status->stopped, QString::fromStdString(status->stateMessage), {}, status->jobsListed};
    for (const auto& [id, state] : status->jobs)
        out.jobs[id] = fromCups(state);
    return out;
}

PrintJobState CupsPrintService::jobState(int jobId)
{
    return fromCups(runner::jobState(jobId));
}

bool CupsPrintService::cancelJob(const Printer& printer, int jobId)
{
    return runner::cancelJob(destinationOf(printer).first, jobId);
}

PrintService& printService()
{
    static CupsPrintService service;
    return service;
}
