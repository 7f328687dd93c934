#pragma once
// A printing service in memory: keeps every document sent, answers job states as the test sets
// them, and can refuse jobs or stop its queue.
#include "printer/print_service.h"

#include <QMutex>

#include <functional>

class FakePrintService : public PrintService {
public:
    struct Sent {
        int jobId;
        QString jobName;
        QByteArray pdf;
    };

    QList<Printer> printers;
    // Decides the answer to each submission (by 0-based submission count); accepted by default.
    std::function<JobSubmission(int submission)> refuse;
    // The state a job reports once sent; completed by default.
    PrintJobState stateOfNewJobs = PrintJobState::completed;
    bool queueStopped = false;

    QList<Printer> listPrinters() override { return printers; }
    std::unique_ptr<PrintJobSender> sender(const Printer& printer) override;
    std::optional<PrintQueueStatus> queueStatus(const Printer& printer) override;
    PrintJobState jobState(int jobId) override;
    bool cancelJob(const Printer& printer, int jobId) override;

    QList<Sent> sent() const;
    QList<int> cancelled() const;
    int submissions() const;

private:
    friend class FakeSender;
    JobSubmission submit(const QString& jobName, const QByteArray& pdf);

    mutable QMutex m_mutex;
    QList<Sent> m_sent;
    QList<int> m_cancelled;
    std::map<int, PrintJobState> m_states;
    int m_submissions = 0;
    int m_nextId = 100;
};
