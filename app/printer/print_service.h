#pragma once
// The printing service: lists the printers, accepts one PDF document per job and tells what
// became of the jobs. Every call may block on the service, so callers run them off the UI thread.
#include "printer/print_job_state.h"
#include "printer/print_media.h"
#include "printer/printer.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>

#include <map>
#include <memory>
#include <optional>

// Sends the jobs of one print run to one printer, from one thread.
class PrintJobSender {
public:
    virtual ~PrintJobSender() = default;
    // One job of one document, one copy, with the printer's own settings and the page size the
    // sender was made for (unless the user chose a paper for the printer).
    virtual JobSubmission submit(const QString& jobName, const QByteArray& pdf) = 0;
    // The printer's resolution; 0 when it reports none.
    virtual double dotsPerInch() const { return 0; }
};

struct PrintQueueStatus {
    bool stopped = false;  // the printer does not print (disabled, or its device failed)
    QString message;       // the service's words on why
    // Our jobs on the printer that the service still knows, finished ones among them; it forgets
    // the oldest finished ones beyond its history limit.
    std::map<int, PrintJobState> jobs;
    bool jobsListed = true;  // false when the service did not answer for the jobs
};

class PrintService {
public:
    virtual ~PrintService() = default;
    // The printers in the service's order.
    virtual QList<Printer> listPrinters() = 0;
    // `pageMm`: the page of every job in millimetres, as it leaves the printer.
    virtual std::unique_ptr<PrintJobSender> sender(const Printer& printer, const QSizeF& pageMm) = 0;
    // The paper the printer's jobs of a page of `pageMm` print on; nothing when the service does
    // not know it.
    virtual std::optional<PrintMedia> media(const Printer& printer, const QSizeF& pageMm)
    {
        Q_UNUSED(printer);
        Q_UNUSED(pageMm);
        return std::nullopt;
    }
    // Nothing when the printer is unknown to the service. Jobs older than `firstJobId` may be
    // left out.
    virtual std::optional<PrintQueueStatus> queueStatus(const Printer& printer, int firstJobId) = 0;
    virtual PrintJobState jobState(int jobId) = 0;
    virtual bool cancelJob(const Printer& printer, int jobId) = 0;
};

// The system's printing service (CUPS), shared by the whole program.
PrintService& printService();
