#include "cups_test_queue.h"

#include "runner/cups_jobs.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTextStream>

#include <pwd.h>
#include <unistd.h>

namespace {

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

bool addQueue(const QString& queue)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                                           QStringLiteral("cups-pdf:/"), QStringLiteral("-m"),
                                           QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")})
        == 0;
}

void removeQueue(const QString& queue)
{
    run(QStringLiteral("cancel"), {QStringLiteral("-a"), queue});
    run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
}

bool disableQueue(const QString& queue)
{
    return run(QStringLiteral("cupsdisable"), {queue}) == 0;
}

QString outputDir()
{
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
    const passwd* pw = getpwuid(getuid());
    out.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(pw ? pw->pw_dir : "/root"));
    out.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(pw ? pw->pw_name : "root"));
    return out;
}

std::optional<QByteArray> takeOutput(int jobId, int deadlineMs)
{
    const QDir dir(outputDir());
    const QString pattern = QStringLiteral("job_%1-*.pdf").arg(jobId);
    QDeadlineTimer deadline(deadlineMs);
    while (!deadline.hasExpired()) {
        const QStringList found = dir.entryList({pattern}, QDir::Files);
        if (!found.isEmpty()) {
            QFile file(dir.filePath(found.first()));
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.readAll();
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

bool waitForJob(int jobId, int deadlineMs)
{
    return QTest::qWaitFor([jobId] { return runner::isFinalJobState(runner::jobState(jobId)); }, deadlineMs);
}

} // namespace CupsTestQueue

CupsJobNamedOutput::CupsJobNamedOutput(const QStringList& queues)
    : m_oldHome(qgetenv("HOME"))
{
    QDir(m_home.path()).mkpath(QStringLiteral(".cups"));
    QFile options(m_home.filePath(QStringLiteral(".cups/lpoptions")));
    options.open(QIODevice::WriteOnly);
    for (const QString& queue : queues)
        options.write("Dest " + queue.toUtf8() + " Label=1\n");
    options.close();
    qputenv("HOME", m_home.path().toUtf8());
}

CupsJobNamedOutput::~CupsJobNamedOutput()
{
    qputenv("HOME", m_oldHome);
}
