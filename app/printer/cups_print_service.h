#pragma once
// The printing service on CUPS: the scheduler's destinations, jobs sent with each destination's
// own options, job states through the job attributes.
#include "printer/print_service.h"

class CupsPrintService : public PrintService {
public:
    QList<Printer> listPrinters() override;
    std::unique_ptr<PrintJobSender> sender(const Printer& printer, const QSizeF& pageMm) override;
    std::optional<PrintMedia> media(const Printer& printer, const QSizeF& pageMm) override;
    std::optional<PrintQueueStatus> queueStatus(const Printer& printer, int firstJobId) override;
    PrintJobState jobState(int jobId) override;
    bool cancelJob(const Printer& printer, int jobId) override;
};
