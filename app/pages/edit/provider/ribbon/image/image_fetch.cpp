/*
 * Turns a picture source into a local file, downloading web pictures into a cache folder.
 * downImage() passes local sources through, looks for a cached file, and otherwise downloads to a
 * part file, checks that it decodes and renames it to its cache name. Lookup and storing both
 * build that name from the address's hash and an extension, so the two have to stay in agreement.
 * Failures go through fail(), which logs them and reports an empty path.
 */
#include "pages/edit/provider/ribbon/image/image_fetch.h"

#include "common/log/llog.h"
#include "manager/net/download_job.h"
#include "manager/net/net_service.h"
#include "tool/image/image_tool.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>
#include <QUuid>

namespace ImageFetch {

namespace {

const QStringList& pictureExtensions()
{
    // Serves both as the set of accepted extensions and as the order in which findCached() tries
    // them.
    static const QStringList list{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                  QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("webp")};
    return list;
}

// The cached file of the address, when one is there.
QString findCached(const QDir& folder, const QString& url)
{
    const QString base = cacheBaseName(url);
    const QString known = pictureExtension(url);
    // Without a known extension in the address, the file was stored under one taken from its
    // decoded format, so every candidate is tried.
    const QStringList candidates = known.isEmpty() ? pictureExtensions() : QStringList{known};
    for (const QString& extension : candidates) {
        const QString path = folder.filePath(base + QLatin1Char('.') + extension);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// The extension the downloaded picture is stored with: the address's, else its decoded format's.
QString extensionFor(const QString& url, const QByteArray& format)
{
    // The address's extension wins even over a different real format, because findCached() then
    // looks for that one alone: JPEG bytes from an address ending in .png are stored as .png.
    const QString known = pictureExtension(url);
    if (!known.isEmpty())
        return known;
    const QString detected = QString::fromLatin1(format).toLower();
    if (detected == QLatin1String("jpeg"))
        return QStringLiteral("jpg");
    // A format outside the list is stored as png, as findCached() would not find any other
    // extension.
    return pictureExtensions().contains(detected) ? detected : QStringLiteral("png");
}

void fail(const std::function<void(const Fetched&)>& done, const QString& url, const QString& error)
{
    llog().w(QStringLiteral("picture not fetched (%1): %2").arg(error, url));
    done({{}, error});
}

} // namespace

QString cachedPath(const QString& url, const QString& cacheFolder)
{
    return findCached(QDir(cacheFolder), url);
}

// The whole address rather than its last segment: two pictures whose addresses end alike
// would share one cached file and show each other's picture.
QString cacheBaseName(const QString& url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString pictureExtension(const QString& url)
{
    // Only the path is examined, so a query does not disturb the result: a last part
    // "Photo.PNG?x=1" gives "Photo.PNG" and then "png".
    const QString segment = QUrl(url).path(QUrl::FullyDecoded).section(QLatin1Char('/'), -1);
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    const QString extension = segment.mid(dot + 1).toLower();
    return pictureExtensions().contains(extension) ? extension : QString();
}

void downImage(const QString& src, const QString& cacheFolder, std::function<void(const Fetched&)> done)
{
    if (!src.startsWith(QLatin1String("http"))) {
        // Local, refused and cached sources call done before downImage() returns; a download calls
        // it from the job's completion callback.
        done({src, {}});
        return;
    }
    const QUrl url(src);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        || url.host().isEmpty()) {
        fail(done, src, QStringLiteral("not a web address"));
        return;
    }
    // mkpath() also succeeds when the folder already exists.
    if (cacheFolder.isEmpty() || !QDir().mkpath(cacheFolder)) {
        fail(done, src, QStringLiteral("no cache folder"));
        return;
    }
    const QDir folder(cacheFolder);
    if (const QString cached = findCached(folder, src); !cached.isEmpty()) {
        done({cached, {}});
        return;
    }

    // A name of its own, so that two fetches of one address never write the same file.
    const QString partPath = folder.filePath(cacheBaseName(src) + QLatin1Char('.')
                                             + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".part"));
    DownloadJob::Options options;
    options.limits.sendTimeoutMs = NetService::kTimeoutMs;
    options.limits.receiveTimeoutMs = NetService::kTimeoutMs;
    options.limits.maxBytes = ImageTool::kMaxFileBytes;
    options.acceptAny2xx = false;
    // Everything is captured by value, so the callback does not depend on the locals of this call.
    DownloadJob::start(url, partPath, std::move(options), [src, partPath, folder, done = std::move(done)](const DownloadOutcome& outcome) {
        if (!outcome.ok()) {
            QFile::remove(partPath);
            fail(done, src, outcome.error);
            return;
        }
        QFile part(partPath);
        QByteArray bytes;
        if (part.open(QIODevice::ReadOnly))
            bytes = part.read(ImageTool::kMaxFileBytes + 1);
        // Closed before the rename, which some platforms refuse for an open file.
        part.close();
        // Detected from the contents, since the .part suffix tells nothing about the format.
        const QByteArray format = QImageReader::imageFormat(partPath);
        if (bytes.isEmpty() || bytes.size() > ImageTool::kMaxFileBytes || ImageTool::decodeImage(bytes).isNull()) {
            QFile::remove(partPath);
            fail(done, src, QStringLiteral("the reply is no picture"));
            return;
        }
        const QString target = folder.filePath(cacheBaseName(src) + QLatin1Char('.') + extensionFor(src, format));
        // QFile::rename() does not overwrite, so it fails when the target already exists; that
        // file is then used and this part file dropped.
        if (!QFile::rename(partPath, target)) {
            QFile::remove(partPath);
            // Another fetch of the same address may have put it there first.
            if (!QFileInfo(target).isFile()) {
                fail(done, src, QStringLiteral("cannot store ") + target);
                return;
            }
        }
        done({target, {}});
    });
}

} // namespace ImageFetch
