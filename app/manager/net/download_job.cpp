/*
 * Runs one HTTP download that owns itself. start() creates the job and run() sends the request.
 * The reply's signals then drive it: headers decide whether the target is opened, each chunk is
 * written as it comes, and the finished signal picks the outcome. Every outcome passes through
 * finish(), which hands it to the caller and schedules the job's deletion.
 */
#include "manager/net/download_job.h"

#include <QCoreApplication>
#include <QNetworkReply>

void DownloadJob::start(const QUrl& url, const QString& targetPath, Options options,
                        std::function<void(const DownloadOutcome&)> done)
{
    // Owned by the application object until it deletes itself.
    auto* job = new DownloadJob(targetPath, std::move(options), std::move(done));
    job->setParent(QCoreApplication::instance());
    job->run(url);
}

DownloadJob::DownloadJob(const QString& targetPath, Options options, std::function<void(const DownloadOutcome&)> done)
    : m_file(targetPath)
    , m_options(std::move(options))
    , m_done(std::move(done))
{
    // Qt's own transfer time-out is off, which leaves the time limits to ReplyWatch.
    m_manager.setTransferTimeout(0);
    // Zero or a negative cap means the 512 MiB default, so a caller cannot ask for an unlimited
    // download.
    if (m_options.limits.maxBytes <= 0)
        m_options.limits.maxBytes = kMaxDownloadBytes;
    if (!m_options.progress && m_options.limits.totalTimeoutMs <= 0)
        m_options.limits.totalTimeoutMs = kDeadlineMs;
}

void DownloadJob::run(const QUrl& url)
{
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        // Queued, so that the callback does not run inside start() and the caller can finish its
        // own set-up first.
        QMetaObject::invokeMethod(this, [this] { finish({0, QStringLiteral("not a web address")}); }, Qt::QueuedConnection);
        return;
    }
    m_reply = m_manager.get(QNetworkRequest(url));
    m_watch = new ReplyWatch(m_reply, m_options.limits, m_options.cancel);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The target is opened only once the status is accepted, so the body of a 404 page never
        // reaches the file. The isOpen() test covers the signal arriving more than once.
        m_statusOk = m_options.acceptAny2xx ? status >= 200 && status < 300 : status == 200;
        if (m_statusOk && !m_file.isOpen() && !m_writeError)
            m_writeError = m_file.open();
    });
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        // Read before the test, so that a refused body is drained and does not pile up in the
        // reply.
        const QByteArray chunk = m_reply->readAll();
        if (!m_statusOk || m_writeError)
            return;
        m_writeError = m_file.write(chunk);
        if (m_writeError)
            m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (m_options.progress)
            m_options.progress(received, total);
    });
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        const QVariant statusAttribute = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int status = statusAttribute.toInt();
        // The abort reason and the HTTP status are tested before the network error, because Qt
        // sets an error for an aborted reply and for a status such as 404 too, and the message
        // would lose its real cause.
        if (m_watch->abortKind() != ReplyAbort::none) {
            finish({status, QStringLiteral("download stopped: ") + abortKindName(m_watch->abortKind())});
        } else if (statusAttribute.isValid() && !m_statusOk) {
            finish({status, QStringLiteral("HTTP status %1").arg(status)});
        } else if (m_reply->error() != QNetworkReply::NoError) {
            finish({status, QStringLiteral("download failed (network error %1)").arg(int(m_reply->error()))});
        } else if (m_writeError) {
            finish({status, m_writeError->text()});
        } else {
            if (m_statusOk) {
                // Bytes left since the last readyRead must be written before commit() puts the
                // file in place.
                std::optional<WholeFile::WriteError> error = m_file.write(m_reply->readAll());
                if (!error)
                    error = m_file.commit();
                if (error) {
                    finish({status, error->text()});
                    return;
                }
            }
            finish({status, {}});
        }
    });
}

void DownloadJob::finish(DownloadOutcome outcome)
{
    if (!outcome.ok())
        m_file.cancel();
    if (m_reply)
        m_reply->deleteLater();
    // The callback is moved out first, so it can run only once, and deleteLater() keeps the job
    // alive while it runs.
    auto done = std::move(m_done);
    m_done = nullptr;
    deleteLater();
    if (done)
        done(outcome);
}
