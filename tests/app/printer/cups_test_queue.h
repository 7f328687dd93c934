#pragma once
// The CUPS side of the printing tests: the PDF queue of the test set-up, queues of a test's
// own, and the PDF files written for each job, read back and removed.
#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace CupsTestQueue {

// QV_CUPS_QUEUE, else "QvTestPdf".
QString queueName();
bool queueExists(const QString& queue);
// Adds a PDF queue (enabled and accepting) like the set-up's: on the tests' own printer server
// (QV_CUPS_PDF_DIR set) through its PDF backend, else through cups-pdf; false when lpadmin fails.
bool addQueue(const QString& queue);
// The cups-pdf queue of the printing tests at `dpi` ("<queueName()>_<dpi>dpi"), added through
// lpadmin (on the scheduler CUPS_SERVER names) when it is missing, with cups-pdf settings of its
// own that keep every picture as it was sent (scripts/cups-test-queue.sh adds the same); empty
// when it cannot be. Its resolution is the user's stored choice: CupsJobNamedOutput with
// resolutionOption(dpi).
QString queueAtDpi(int dpi);
// The stored option that gives a queue that resolution ("Resolution=203dpi").
QString resolutionOption(int dpi);
void removeQueue(const QString& queue);
bool disableQueue(const QString& queue);
// Adds a raw queue (no filters) that sends each job to a socket printer on 127.0.0.1.
bool addSocketQueue(const QString& queue, int port);
// Adds a queue of a printer driver (`model`, as lpinfo -m lists it) that sends what the driver
// makes to a socket printer on 127.0.0.1; false when lpadmin fails (the driver is not installed).
bool addDriverQueue(const QString& queue, const QString& model, int port);
// The page size of the first page of a PDF in millimetres, by pdfinfo; empty when unreadable.
QSizeF pdfPageMm(const QByteArray& pdf);
// The number of pages of a PDF, by pdfinfo; 0 when unreadable.
int pdfPageCount(const QByteArray& pdf);

// The folder the PDF queues write into: QV_CUPS_PDF_DIR on the tests' own printer server, else
// the one cups-pdf writes this user's files into.
QString outputDir();
// The file written for the job, removed from its folder; nothing when it is not there
// within the deadline.
std::optional<QByteArray> takeOutput(int jobId, int deadlineMs = 15'000);
// Waits for the job to reach a final state; false at the deadline.
bool waitForJob(int jobId, int deadlineMs = 30'000);
// Stores in the CUPS options under `home` (a program's HOME) that each of `queues` names its
// PDF files after the job, so that every page is found by its job's number; false when the
// options cannot be written.
bool storeJobNamedOutput(const QString& home, const QStringList& queues);

} // namespace CupsTestQueue

// Gives the test a HOME of its own whose CUPS options ask cups-pdf to name each file after its
// job ("job_<id>-…"), so concurrent prints never overwrite one another's files. `options`
// ("name=value …") are stored for the queues too, as the printer's options dialog stores them.
class CupsJobNamedOutput {
public:
    explicit CupsJobNamedOutput(const QStringList& queues, const QString& options = {});
    // Each queue with options of its own.
    explicit CupsJobNamedOutput(const QList<std::pair<QString, QString>>& queueOptions);
    ~CupsJobNamedOutput();

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

// A printer on 127.0.0.1 that takes every document it is sent and throws it away at once, so a
// test can send a thousand jobs without waiting for pages to be made.
class SinkPrinter {
public:
    // `keepDocuments`: each document's bytes are kept for the test instead.
    explicit SinkPrinter(bool keepDocuments = false);
    ~SinkPrinter();
    int port() const { return m_port; }
    int documents() const { return m_documents; }
    // The documents received whole so far, oldest first, when kept.
    QList<QByteArray> kept() const;

private:
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_documents{0};
    bool m_keep = false;
    mutable std::mutex m_keptLock;
    QList<QByteArray> m_kept;
    std::thread m_thread;
};
