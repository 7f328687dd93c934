/*
 * Finds a picture in the nearest place that has it: the pixmap cache, then a file in the cache
 * folder, then the network. A picture found farther out is stored nearer in, so the next load can
 * stop earlier. The callback runs before load() returns when a cache answers or the address is
 * refused, otherwise when the reply finishes. One reply is tracked at a time, and a load that goes
 * to the network aborts the one before it.
 */
#include "widget/network_image.h"

#include "tool/file/file_tool.h"
#include "tool/file/whole_file.h"
#include "tool/image/image_tool.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPixmapCache>

namespace {
const QString kCachePrefix = QStringLiteral("net:");
// A read stops after 20,971,520 bytes, from disk and network alike.
constexpr qint64 kMaxImageBytes = 20 * 1024 * 1024;
} // namespace

NetworkImageLoader::NetworkImageLoader(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
}

QPixmap NetworkImageLoader::cached(const QString& address)
{
    QPixmap pix;
    QPixmapCache::find(kCachePrefix + address, &pix);
    return pix;
}

QString NetworkImageLoader::diskCachePath(const QString& address)
{
    const QString root = fileTool().cacheDirectoryPath();
    if (root.isEmpty())
        return {};
    // Named by a digest: the address itself is outside text and never becomes a path.
    const QByteArray name = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha1).toHex();
    return root + QStringLiteral("/NetImages/") + QString::fromLatin1(name);
}

namespace {

// As every picture of the program: upright as its orientation tag says.
QPixmap decoded(const QByteArray& bytes)
{
    return QPixmap::fromImage(ImageTool::decodeImage(bytes));
}

QPixmap fromDisk(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return decoded(file.read(kMaxImageBytes));
}

// Written whole or not at all, so a crash never leaves half a picture behind.
void toDisk(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return;
    // A picture that cannot be kept is fetched again next time.
    WholeFile::write(path, bytes);
}

} // namespace

void NetworkImageLoader::load(const QString& address, std::function<void(const QPixmap&)> done)
{
    const QPixmap hit = cached(address);
    if (!hit.isNull()) {
        done(hit);
        return;
    }
    const QUrl url(address);
    // A file: address, or one without a scheme, ends here with a null pixmap.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        done({});
        return;
    }
    const QString kept = diskCachePath(address);
    // A file that is missing or does not decode gives a null pixmap, and the load goes on to the
    // network.
    if (const QPixmap stored = fromDisk(kept); !stored.isNull()) {
        QPixmapCache::insert(kCachePrefix + address, stored);
        done(stored);
        return;
    }
    // Aborting emits finished at once, so the earlier callback gets its null pixmap and the timer
    // is cancelled before the new reply takes both over.
    if (m_reply)
        m_reply->abort();
    QNetworkReply* reply = m_manager->get(QNetworkRequest(url));
    m_reply = reply;
    m_timeout.startOnce(kTimeoutMs, [reply] { reply->abort(); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, address, kept, done = std::move(done)] {
        reply->deleteLater();
        // Cancelling the timer keeps its callback from reaching a reply already deleted.
        if (m_reply == reply) {
            m_reply = nullptr;
            m_timeout.cancel();
        }
        QPixmap pix;
        if (reply->error() == QNetworkReply::NoError) {
            const QByteArray bytes = reply->read(kMaxImageBytes);
            pix = decoded(bytes);
            // Bytes that do not decode, such as an error page sent as a success, go into neither
            // cache.
            if (!pix.isNull()) {
                QPixmapCache::insert(kCachePrefix + address, pix);
                toDisk(kept, bytes);
            }
        }
        done(pix);
    });
}
