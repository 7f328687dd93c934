#pragma once
// A printing service that passes everything to another one and notes the id of every job it
// accepts, so a test can find each job's output.
#include "printer/print_service.h"

class RecordingService : public PrintService {
public:
    RecordingService(PrintService& inner, QList<int>* ids) : m_inner(inner), m_ids(ids) {}
    QList<Printer> listPrinters() override { return m_inner.listPrinters(); }
    std::unique_ptr<PrintJobSender> sender(const Printer& printer, const QSizeF& pageMm) override;
    std::optional<PrintMedia> media(const Printer& p, const QSizeF& pageMm) override { return m_inner.media(p, pageMm); }
    std::optional<PrintQueueStatus> queueStatus(const Printer& p, int first) override { return m_inner.queueStatus(p, first); }
    PrintJobState jobState(int id) override { return m_inner.jobState(id); }
    bool cancelJob(const Printer& p, int id) override { return m_inner.cancelJob(p, id); }

private:
    PrintService& m_inner;
    QList<int>* m_ids;
};
