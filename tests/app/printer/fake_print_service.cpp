/*
 * Plays a print queue in memory: a sender passes each document to the service, which refuses it or
 * records it under a new job number. Job states sit in a map ordered by number, while a second
 * queue remembers the order in which jobs finished, so the oldest finished ones can be forgotten
 * first. One mutex guards these records; the private helpers expect it to be held already, since
 * locking it twice would deadlock.
 */
#include "fake_print_service.h"

#include <algorithm>

// Holds only a reference, so the service must outlive every sender it hands out.
class FakeSender : public PrintJobSender {
public:
    explicit FakeSender(FakePrintService& service) : m_service(service) {}
    JobSubmission submit(const QString& jobName, const QByteArray& pdf) override { return m_service.submit(jobName, pdf); }
    double dotsPerInch() const override { return m_service.dpi; }

private:
    FakePrintService& m_service;
};

std::unique_ptr<PrintJobSender> FakePrintService::sender(const Printer&, const QSizeF& pageMm)
{
    QMutexLocker lock(&m_mutex);
    senderPages.append(pageMm);
    return std::make_unique<FakeSender>(*this);
}

// Refused offers are counted as well, so the number given to `refuse` is that of the attempt, not
// of the accepted job. `refuse` runs with the mutex held and must not call back into the service's
// locking methods.
JobSubmission FakePrintService::submit(const QString& jobName, const QByteArray& pdf)
{
    QMutexLocker lock(&m_mutex);
    const int n = m_submissions++;
    if (refuse) {
        JobSubmission answer = refuse(n);
        if (!answer.accepted())
            return answer;
    }
    // With maxJobs 2, job 100 finished and 101 not, a new offer erases 100 and becomes 102. With
    // both unfinished it is refused as busy, unless finishWhenFull completes 100 first.
    if (maxJobs) {
        if (finishWhenFull && int(m_states.size()) >= *maxJobs && m_finishedOrder.empty())
            finishOldest();
        while (int(m_states.size()) >= *maxJobs && !m_finishedOrder.empty()) {
            m_states.erase(m_finishedOrder.front());
            m_finishedOrder.pop_front();
        }
        if (int(m_states.size()) >= *maxJobs)
            return {0, QStringLiteral("Too many active jobs."), true};
    }
    const int id = m_nextId++;
    m_sent.append({id, jobName, pdf});
    m_states[id] = stateOfNewJobs;
    if (isFinalJobState(stateOfNewJobs))
        m_finishedOrder.push_back(id);
    forgetOldFinished();
    // Counted after the new job is stored, so the peak includes it.
    const int unfinished = int(std::count_if(m_states.begin(), m_states.end(), [](const auto& s) { return !isFinalJobState(s.second); }));
    m_mostUnfinished = std::max(m_mostUnfinished, unfinished);
    return {id, {}, false};
}

// With a limit of 0, a job that is completed on arrival is forgotten before submit returns, and
// jobState then answers unknown.
void FakePrintService::forgetOldFinished()
{
    while (historyLimit && int(m_finishedOrder.size()) > *historyLimit) {
        m_states.erase(m_finishedOrder.front());
        m_finishedOrder.pop_front();
    }
}

void FakePrintService::setState(int jobId, PrintJobState state)
{
    QMutexLocker lock(&m_mutex);
    m_states[jobId] = state;
    if (isFinalJobState(state))
        m_finishedOrder.push_back(jobId);
    forgetOldFinished();
}

std::optional<PrintQueueStatus> FakePrintService::queueStatus(const Printer&, int firstJobId)
{
    QMutexLocker lock(&m_mutex);
    PrintQueueStatus status;
    status.stopped = queueStopped;
    status.message = queueStopped ? QStringLiteral("disabled") : QString();
    // The map is sorted by job number, so this copies firstJobId and everything after it: from 100
    // to 102, asking for 101 gives 101 and 102.
    status.jobs.insert(m_states.lower_bound(firstJobId), m_states.end());
    m_pollSentCounts.append(int(m_sent.size()));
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
    m_finishedOrder.push_back(jobId);
    forgetOldFinished();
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

bool FakePrintService::finishNext()
{
    QMutexLocker lock(&m_mutex);
    return finishOldest();
}

// Numbers only grow, so the first unfinished entry in the map is the oldest job.
bool FakePrintService::finishOldest()
{
    const auto next = std::find_if(m_states.begin(), m_states.end(), [](const auto& s) { return !isFinalJobState(s.second); });
    if (next == m_states.end())
        return false;
    next->second = PrintJobState::completed;
    m_finishedOrder.push_back(next->first);
    forgetOldFinished();
    return true;
}

int FakePrintService::mostUnfinished() const
{
    QMutexLocker lock(&m_mutex);
    return m_mostUnfinished;
}

// Each status answer noted how many jobs had been accepted by then: for notes 1, 2, 2, 3,
// pollsSeeing(2) is 3.
int FakePrintService::pollsSeeing(int sent) const
{
    QMutexLocker lock(&m_mutex);
    return int(std::count_if(m_pollSentCounts.begin(), m_pollSentCounts.end(), [sent](int n) { return n >= sent; }));
}
