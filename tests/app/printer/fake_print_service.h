#pragma once
// A printing service in memory: keeps every document sent, answers job states as the test sets
// them, can refuse jobs, stop its queue and forget finished jobs beyond a history limit.
#include "printer/print_service.h"

#include <QMutex>

#include <deque>
#include <functional>
#include <optional>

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
    // Finished jobs kept in the history; the oldest are forgotten beyond it (none: all kept).
    std::optional<int> historyLimit;
    // Jobs held at most, finished ones among them, as CUPS' MaxJobs: each new job pushes out the
    // oldest finished one, and is refused as busy while every job held is unfinished.
    std::optional<int> maxJobs;
    // With maxJobs held and all unfinished, the printer finishes the oldest just as a job is
    // offered: the offer then pushes it out before anyone could see it finished.
    bool finishWhenFull = false;
    // The resolution the printer reports; 0: none.
    double dpi = 0;
    // The page size each sender was made for.
    QList<QSizeF> senderPages;

    QList<Printer> listPrinters() override { return printers; }
    std::unique_ptr<PrintJobSender> sender(const Printer& printer, const QSizeF& pageMm) override;
    std::optional<PrintQueueStatus> queueStatus(const Printer& printer, int firstJobId) override;
    PrintJobState jobState(int jobId) override;
    bool cancelJob(const Printer& printer, int jobId) override;

    QList<Sent> sent() const;
    QList<int> cancelled() const;
    // Status answers given while at least `sent` jobs had been sent.
    int pollsSeeing(int sent) const;
    // Moves a job to a state, as the printer would.
    void setState(int jobId, PrintJobState state);
    int submissions() const;
    // Finishes the oldest unfinished job as completed, as a printer working through its queue;
    // false when there is none.
    bool finishNext();
    // The most unfinished jobs held at once.
    int mostUnfinished() const;

private:
    friend class FakeSender;
    JobSubmission submit(const QString& jobName, const QByteArray& pdf);
    void forgetOldFinished();
    bool finishOldest();

    mutable QMutex m_mutex;
    QList<Sent> m_sent;
    QList<int> m_cancelled;
    std::map<int, PrintJobState> m_states;
    std::deque<int> m_finishedOrder;
    int m_submissions = 0;
    QList<int> m_pollSentCounts;
    int m_nextId = 100;
    int m_mostUnfinished = 0;
};
