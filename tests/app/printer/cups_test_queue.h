#pragma once
// The CUPS side of the printing tests: the cups-pdf queue of the test set-up, queues of a test's
// own, and the PDF files cups-pdf writes for each job, read back and removed.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace CupsTestQueue {

// QV_CUPS_QUEUE, else "QvTestPdf".
QString queueName();
bool queueExists(const QString& queue);
// Adds a cups-pdf queue (enabled and accepting); false when lpadmin fails.
bool addQueue(const QString& queue);
void removeQueue(const QString& queue);
bool disableQueue(const QString& queue);

// The folder cups-pdf writes this user's files into.
QString outputDir();
// The file cups-pdf wrote for the job, removed from its folder; nothing when it is not there
// within the deadline.
std::optional<QByteArray> takeOutput(int jobId, int deadlineMs = 15'000);
// Waits for the job to reach a final state; false at the deadline.
bool waitForJob(int jobId, int deadlineMs = 30'000);

} // namespace CupsTestQueue

// Gives the test a HOME of its own whose CUPS options ask cups-pdf to name each file after its
// job ("job_<id>-…"), so concurrent prints never overwrite one another's files.
class CupsJobNamedOutput {
public:
    explicit CupsJobNamedOutput(const QStringList& queues);
    ~CupsJobNamedOutput();

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};
