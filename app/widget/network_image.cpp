#include "widget/network_image.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPixmapCache>

namespace {
const QString kCachePrefix = QStringLiteral("net:");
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

void NetworkImageLoader::load(const QString& address, std::function<void(const QPixmap&)> done)
{
    const QPixmap hit = cached(address);
    if (!hit.isNull()) {
        done(hit);
        return;
    }
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        done({});
        return;
    }
    if (m_reply)
        m_reply->abort();
    QNetworkReply* reply = m_manager->get(QNetworkRequest(url));
    m_reply = reply;
    m_timeout.startOnce(kTimeoutMs, [reply] { reply->abort(); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, address, done = std::move(done)] {
        reply->deleteLater();
        if (m_reply == reply) {
            m_reply = nullptr;
            m_timeout.cancel();
        }
        QPixmap pix;
        if (reply->error() == QNetworkReply::NoError) {
            const QByteArray bytes = reply->read(kMaxImageBytes);
            if (pix.loadFromData(bytes))
                QPixmapCache::insert(kCachePrefix + address, pix);
        }
        done(pix);
    });
}
