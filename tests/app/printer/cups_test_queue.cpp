/*
 * Drives CUPS through its command-line tools to add, disable and remove queues, and finds the PDF
 * written for a job by the job's number. QV_CUPS_PDF_DIR decides between two set-ups: when it is
 * set, queues use that server's own PDF backend and folder, otherwise cups-pdf and the folder from
 * its settings. Files can be found by job only if the queue's Label option was stored before
 * printing, which CupsJobNamedOutput does by switching HOME. For tests that need no pages, a
 * socket listener on a thread of its own takes the documents.
 */
#include "cups_test_queue.h"

#include "runner/cups_jobs.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextStream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Gives the program's exit code, or -1 when it did not start, crashed or ran longer than 20
// seconds. Callers compare with 0, so all of these count as failure.
int run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20'000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

namespace CupsTestQueue {

QString queueName()
{
    const QString name = qEnvironmentVariable("QV_CUPS_QUEUE");
    return name.isEmpty() ? QStringLiteral("QvTestPdf") : name;
}

bool queueExists(const QString& queue)
{
    return run(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue}) == 0;
}

namespace {

// The tests' own printer server (scripts/cups-test-queue.sh) names the folder of its PDF printer.
QString ownServerPdfDir()
{
    return qEnvironmentVariable("QV_CUPS_PDF_DIR");
}

} // namespace

// The -E has to follow -p: there lpadmin takes it as "enable and accept jobs", while before -p it
// would ask for an encrypted connection.
bool addQueue(const QString& queue)
{
    const QString device = ownServerPdfDir().isEmpty() ? QStringLiteral("cups-pdf:/") : QStringLiteral("qv-pdf:/");
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"), device,
                                           QStringLiteral("-m"), QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")})
        == 0;
}

// With the default queue name, 203 gives "QvTestPdf_203dpi". On the cups-pdf path the settings
// file is written before the queue is added, so the first job already finds it.
QString queueAtDpi(int dpi)
{
    const QString queue = queueName() + QStringLiteral("_%1dpi").arg(dpi);
    // The tests' own server keeps every picture as sent, whatever the queue.
    if (!ownServerPdfDir().isEmpty()) {
        if (queueExists(queue) || addQueue(queue))
            return queue;
        return {};
    }
    // cups-pdf reads a queue's own settings from here. The default ones shrink pictures finer
    // than 450 dpi to 300 and may store grey ones as JPEG: the page would no longer hold the
    // picture a printer of that resolution gets.
    QFile conf(QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue));
    // A file that is already there is kept as it is, so a change to the text below does not reach
    // a machine that has one until the file is deleted.
    if (!conf.exists()) {
        if (!conf.open(QIODevice::WriteOnly))
            return {};
        // Nothing is filled in here: ${HOME} and each %s go into the file literally, for cups-pdf
        // to replace. It fills the %s places by position, so their order must stay.
        conf.write("Out ${HOME}/PDF\nGrp lpadmin\n"
                   "GSCall %s -q -dCompatibilityLevel=%s -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile=\"%s\" "
                   "-dAutoRotatePages=/None -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode "
                   "-dAutoFilterGrayImages=false -dGrayImageFilter=/FlateEncode -dDownsampleColorImages=false "
                   "-dDownsampleGrayImages=false -dDownsampleMonoImages=false -c -f %s\n");
        conf.close();
    }
    // The settings are found by the name the device address ends in.
    const QString uri = QStringLiteral("cups-pdf:/") + queue;
    // The first call only asks whether the queue exists, the second reads its address. A queue of
    // this name at plain "cups-pdf:/" would not find its settings, so it is not returned but given
    // the full address by lpadmin below.
    if (run(QStringLiteral("lpstat"), {QStringLiteral("-v"), queue}) == 0) {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-v"), queue});
        lpstat.waitForFinished(20'000);
        if (QString::fromUtf8(lpstat.readAllStandardOutput()).trimmed().endsWith(uri))
            return queue;
    }
    const bool added = run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"), uri,
                                                       QStringLiteral("-m"), QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")})
        == 0;
    return added ? queue : QString();
}

QString resolutionOption(int dpi)
{
    return QStringLiteral("Resolution=%1dpi").arg(dpi);
}

// Waiting jobs are cancelled before the queue is deleted. Both exit codes are ignored, so a
// failure here goes unreported.
void removeQueue(const QString& queue)
{
    run(QStringLiteral("cancel"), {QStringLiteral("-a"), queue});
    run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
}

bool disableQueue(const QString& queue)
{
    return run(QStringLiteral("cupsdisable"), {queue}) == 0;
}

bool addSocketQueue(const QString& queue, int port)
{
    // A raw queue: lpadmin refuses a socket queue without a model, and a socket address with options.
    const QString uri = QStringLiteral("socket://127.0.0.1:%1").arg(port);
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"), uri,
                                           QStringLiteral("-m"), QStringLiteral("raw")})
        == 0;
}

bool addDriverQueue(const QString& queue, const QString& model, int port)
{
    const QString uri = QStringLiteral("socket://127.0.0.1:%1").arg(port);
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"), uri,
                                           QStringLiteral("-m"), model})
        == 0;
}

namespace {

// What pdfinfo says of the document; empty when it cannot be read.
QString pdfInfo(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    QFile file(path);
    // A short write counts as a failure too, so pdfinfo is not run on a cut-off document.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    // Closing flushes the buffered bytes; without it the other process could read an incomplete
    // file.
    file.close();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(20'000))
        return {};
    return QString::fromUtf8(info.readAllStandardOutput());
}

} // namespace

// A point is 1/72 inch, so 141.73 x 85.04 pts comes out as about 50 x 30 mm. Without a match the
// result is a default QSizeF, -1 by -1, for which isEmpty() is true.
QSizeF pdfPageMm(const QByteArray& pdf)
{
    // "Page size:      141.73 x 85.04 pts"
    static const QRegularExpression size(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"));
    const QRegularExpressionMatch m = size.match(pdfInfo(pdf));
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72};
}

int pdfPageCount(const QByteArray& pdf)
{
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
    const QRegularExpressionMatch m = pages.match(pdfInfo(pdf));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The last "Out " line in the settings wins, and commented-out lines do not match because they
// begin with another character. Without a readable file the folder is ${HOME}/PDF.
QString outputDir()
{
    if (const QString own = ownServerPdfDir(); !own.isEmpty())
        return own;
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        QTextStream in(&conf);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.startsWith(QStringLiteral("Out ")))
                out = line.mid(4).trimmed();
        }
    }
    // The home folder comes from the user database and not from the HOME variable, which
    // CupsJobNamedOutput points at a temporary folder while cups-pdf goes on writing to the user's
    // real one.
    const passwd* pw = getpwuid(getuid());
    out.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(pw ? pw->pw_dir : "/root"));
    out.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(pw ? pw->pw_name : "root"));
    return out;
}

std::optional<QByteArray> takeOutput(int jobId, int deadlineMs)
{
    const QDir dir(outputDir());
    // The dash after the number keeps job 12 from picking up the file of job 123.
    const QString pattern = QStringLiteral("job_%1-*.pdf").arg(jobId);
    QDeadlineTimer deadline(deadlineMs);
    while (!deadline.hasExpired()) {
        const QStringList found = dir.entryList({pattern}, QDir::Files);
        if (!found.isEmpty()) {
            QFile file(dir.filePath(found.first()));
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.readAll();
                // A PDF ends with this mark, so a file without it is still being written: it stays
                // in place and is read again after 50 ms.
                if (bytes.contains("%%EOF")) {
                    file.remove();
                    return bytes;
                }
            }
        }
        QTest::qWait(50);
    }
    return std::nullopt;
}

// Any final state ends the wait, cancelled as well as completed; a caller that cares which must
// ask for the state afterwards.
bool waitForJob(int jobId, int deadlineMs)
{
    return QTest::qWaitFor([jobId] { return runner::isFinalJobState(runner::jobState(jobId)); }, deadlineMs);
}

} // namespace CupsTestQueue

namespace {

QList<std::pair<QString, QString>> withOptions(const QStringList& queues, const QString& options)
{
    QList<std::pair<QString, QString>> list;
    for (const QString& queue : queues)
        list.append({queue, options});
    return list;
}

} // namespace

// Replaces the whole options file and leaves this process's HOME alone, so it suits a program that
// is started with `home` as its HOME.
bool CupsTestQueue::storeJobNamedOutput(const QString& home, const QStringList& queues)
{
    QDir(home).mkpath(QStringLiteral(".cups"));
    QFile options(home + QStringLiteral("/.cups/lpoptions"));
    if (!options.open(QIODevice::WriteOnly))
        return false;
    for (const QString& queue : queues)
        options.write("Dest " + queue.toUtf8() + " Label=1\n");
    return options.flush();
}

CupsJobNamedOutput::CupsJobNamedOutput(const QStringList& queues, const QString& extra)
    : CupsJobNamedOutput(withOptions(queues, extra))
{
}

// The old HOME is saved in the initialiser, before the body replaces it. A queue A with
// "Resolution=203dpi" gives the line "Dest A Label=1 Resolution=203dpi". HOME belongs to the whole
// process, so objects that overlap must be destroyed in reverse order.
CupsJobNamedOutput::CupsJobNamedOutput(const QList<std::pair<QString, QString>>& queueOptions)
    : m_oldHome(qgetenv("HOME"))
{
    QDir(m_home.path()).mkpath(QStringLiteral(".cups"));
    QFile options(m_home.filePath(QStringLiteral(".cups/lpoptions")));
    options.open(QIODevice::WriteOnly);
    for (const auto& [queue, extra] : queueOptions)
        options.write("Dest " + queue.toUtf8() + " Label=1" + (extra.isEmpty() ? QByteArray() : " " + extra.toUtf8()) + "\n");
    options.close();
    qputenv("HOME", m_home.path().toUtf8());
}

CupsJobNamedOutput::~CupsJobNamedOutput()
{
    qputenv("HOME", m_oldHome);
}

// The port is left at 0, so the system picks a free one, and getsockname then tells which. If any
// step fails, no thread starts and port() stays 0.
SinkPrinter::SinkPrinter(bool keepDocuments)
    : m_keep(keepDocuments)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_listener, 16) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] {
        char buffer[64 * 1024];
        while (!m_stop) {
            pollfd waiting{m_listener, POLLIN, 0};
            // The 100 ms limit lets the loop look at m_stop regularly; a blocking accept would
            // keep the destructor waiting for a client.
            if (::poll(&waiting, 1, 100) <= 0)
                continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            // One document per connection: read to its end, then hang up.
            QByteArray document;
            while (!m_stop) {
                pollfd reading{client, POLLIN, 0};
                if (::poll(&reading, 1, 100) <= 0)
                    continue;
                const ssize_t got = ::read(client, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                if (m_keep)
                    document.append(buffer, qsizetype(got));
            }
            ::close(client);
            // The document is stored before the count goes up, so a test that sees documents()
            // reach 3 finds all three in kept().
            if (m_keep) {
                const std::lock_guard<std::mutex> hold(m_keptLock);
                m_kept.append(document);
            }
            ++m_documents;
        }
    });
}

QList<QByteArray> SinkPrinter::kept() const
{
    const std::lock_guard<std::mutex> hold(m_keptLock);
    return m_kept;
}

// The thread is joined before the listener is closed, because it still polls that descriptor. It
// is not joinable when the constructor gave up early.
SinkPrinter::~SinkPrinter()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}
