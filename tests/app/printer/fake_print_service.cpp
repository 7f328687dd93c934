#include "fake_print_service.h"

class FakeSender : public PrintJobSender {
public:
    explicit FakeSender(FakePrintService& service) : m_service(service) {}
    JobSubmission submit(const QString& jobName, const QByteArray& pdf) override { return m_service.submit(jobName, pdf); }

private:
    FakePrintService& m_service;
};

std::unique_ptr<PrintJobSender> FakePrintService::sender(const Printer&)
{
    return std::make_unique<FakeSender>(*this);
}

JobSubmission FakePrintService::submit(const QString& jobName, const QByteArray& pdf)
{
    QMutexLocker lock(&m_mutex);
    const int n = m_submissions++;
    if (refuse) {
        JobSubmission answer = refuse(n);
        if (!answer.accepted())
            return answer;
    }
    const int id = m_nextId++;
    m_sent.append({id, jobName, pdf});
    m_states[id] = stateOfNewJobs;
    return {id, {}, false};
}

std::optional<PrintQueueStatus> FakePrintService::queueStatus(const Printer&)
{
    QMutexLocker lock(&m_mutex);
    PrintQueueStatus status;
    status.stopped = queueStopped;
    status.message = queueStopped ? QStringLiteral("disabled") : QString();
    for (const auto& [id, state] : m_states) {
        if (!isFinalJobState(state))
            status.unfinished[id] = state;
    }
    return status;
}

PrintJobState FakePrintService::jobState(int jobId)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_states.find(jobId);
    return it == m_states.end() ? PrintJobState::unknown : it->second;
}

bool FakePrintService::cancelJob(const Printer&, int jobId)
{
    QMutexLocker lock(&m_mutex);
    m_cancelled.append(jobId);
    m_states[jobId] = PrintJobState::cancelled;
    return true;
}

QList<FakePrintService::Sent> FakePrintService::sent() const
{
    QMutexLocker lock(&m_mutex);
    return m_sent;
}

QList<int> FakePrintService::cancelled() const
{
    QMutexLocker lock(&m_mutex);
    return m_cancelled;
}

int FakePrintService::submissions() const
{
    QMutexLocker lock(&m_mutex);
    return m_submissions;
}
