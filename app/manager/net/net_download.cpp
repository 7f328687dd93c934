/*
 * Builds the font and picture downloads on top of DownloadJob. A picture is stored under a file
 * name derived from its address. A font is first stored as a gzip file, then unpacked into its
 * final path by decompressGzFile(), and only then reported as a success. Results arrive later
 * through the callbacks.
 */
#include "manager/net/net_download.h"

#include "common/log/console.h"
#include "manager/net/download_job.h"
#include "manager/net/gunzip.h"
#include "manager/net/net_service.h"

#include <QFile>
#include <QFileInfo>

namespace net_download {

QString safeFileName(const QString& name)
{
    // Both separators are cut, so only the last segment counts: "a/b\c.png" gives "c.png", and a
    // name ending in a slash gives an empty text, which becomes "download" below.
    QString base = name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    QString clean;
    for (QChar c : base) {
        // Control characters and the reserved ones are dropped, not replaced: "a:b?.ttf" becomes
        // "ab.ttf".
        if (c.unicode() < 0x20 || QStringView(u"<>:\"|?*").contains(c))
            continue;
        clean.append(c);
    }
    // Leading dots go one by one, so ".." shrinks to nothing and cannot name the parent folder.
    while (clean.startsWith(QLatin1Char('.')))
        clean.remove(0, 1);
    clean = clean.trimmed().left(200);
    return clean.isEmpty() ? QStringLiteral("download") : clean;
}

QString safeFileName(const QUrl& url)
{
    // The path is decoded before it is split, so an encoded separator cuts as well: "x%2Fy.png"
    // gives "y.png".
    return safeFileName(url.path(QUrl::FullyDecoded));
}

QString decompressGzFile(const QString& gzPath, const QString& targetPath)
{
    // On failure the gzip file stays where it is; it is removed only after the target was written.
    const QString error = gunzip::unpackFile(gzPath, targetPath);
    if (!error.isEmpty())
        return error;
    consoleLine(QStringLiteral("解压完成，保存到 ") + targetPath);
    // Only the one file; never a folder.
    if (QFileInfo(gzPath).isFile())
        QFile::remove(gzPath);
    return {};
}

void downloadTTF(const QString& url, const QString& gzPath, const QString& fontPath,
                 std::function<void(const QString& error)> onFail, std::function<void()> onSuccess,
                 std::function<void(qint64 received, qint64 total)> onProgress)
{
    DownloadJob::Options options;
    // With a progress callback the job adds no total deadline of its own; an empty callback leaves
    // that default in force.
    options.progress = std::move(onProgress);
    DownloadJob::start(QUrl(url), gzPath, std::move(options),
                       [gzPath, fontPath, onFail = std::move(onFail), onSuccess = std::move(onSuccess)](
                           const DownloadOutcome& outcome) {
                           if (outcome.status != 200 && outcome.status != 0) {
                               consoleLine(QStringLiteral("Error: %1").arg(outcome.status));
                               onFail(outcome.error);
                               return;
                           }
                           // Status 200 alone is not enough: a transfer that was stopped, broke
                           // off or could not be written may carry it too. Status 0 also ends here
                           // when no reply arrived.
                           if (!outcome.ok()) {
                               consoleLine(outcome.error);
                               onFail(outcome.error);
                               return;
                           }
                           consoleLine(QStringLiteral("File downloaded successfully!"));
                           const QString error = decompressGzFile(gzPath, fontPath);
                           if (!error.isEmpty()) {
                               consoleLine(error);
                               onFail(error);
                               return;
                           }
                           onSuccess();
                       });
}

void downImage(const QString& folder, const QString& url, std::function<void(const DownloadedFile&)> done)
{
    const QUrl address(url);
    const QString target = folder + QLatin1Char('/') + safeFileName(address);
    DownloadJob::Options options;
    options.limits.sendTimeoutMs = NetService::kTimeoutMs;
    options.limits.receiveTimeoutMs = NetService::kTimeoutMs;
    options.acceptAny2xx = true;
    DownloadJob::start(address, target, std::move(options), [target, done = std::move(done)](const DownloadOutcome& outcome) {
        // The path is filled only on success, so a failed download hands out no path to a file
        // that may not exist.
        done(outcome.ok() ? DownloadedFile{target, {}} : DownloadedFile{{}, outcome.error});
    });
}

} // namespace net_download
