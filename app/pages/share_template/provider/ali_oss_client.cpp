#include "pages/share_template/provider/ali_oss_client.h"

#include "common/clock/clock.h"
#include "common/log/console.h"
#include "common/log/llog.h"
#include "manager/net/reply_watch.h"
#include "pages/share_template/provider/object_storage_signature.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QLocale>
#include <QMimeDatabase>
#include <QNetworkReply>
#include <QRegularExpression>

namespace {

QUrl publicUrl(const AliOssClientSetup& setup, const QString& key)
{
    // Bucket and endpoint come from the service: they must make a plain host name.
    for (const QString& part : {setup.bucket, setup.endpoint}) {
        if (part.isEmpty() || part.contains(QRegularExpression(QStringLiteral("[/?#@:\\\\\\s]"))))
            return {};
    }
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(setup.bucket + QLatin1Char('.') + setup.endpoint, QUrl::StrictMode);
    url.setPath(QLatin1Char('/') + key, QUrl::DecodedMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url;
}

QByteArray contentTypeOf(const QString& key)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(key, QMimeDatabase::MatchExtension);
    return type.isDefault() ? QByteArrayLiteral("application/octet-stream") : type.name().toUtf8();
}

QByteArray httpDate(qint64 ms)
{
    return QLocale::c()
        .toString(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"))
        .toLatin1();
}

} // namespace

AliOssClientSetup AliOssClientSetup::from(const AliYunOssModel& credentials)
{
    AliOssClientSetup setup;
    setup.endpoint = credentials.endpoint;
    const QString https = QStringLiteral("https://");
    if (const qsizetype at = setup.endpoint.indexOf(https); at >= 0)
        setup.endpoint.remove(at, https.size());
    setup.bucket = credentials.bucket;
    setup.accessKeyId = credentials.accessKeyId;
    setup.accessKeySecret = credentials.accessKeySecret;
    setup.securityToken = credentials.securityToken;
    setup.expiration = objectStorageExpiry(credentials.expiration);
    return setup;
}

QString objectStorageExpiry(qint64 msSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

QString AliOssClient::objectAddress(const AliOssClientSetup& setup, const QString& key)
{
    const QUrl url = publicUrl(setup, key);
    return url.isEmpty() ? QString() : url.toString(QUrl::FullyEncoded);
}

void AliOssClient::setTransportBase(const QUrl& base)
{
    m_transportBase = base;
    m_manager.clearConnectionCache();
}

void AliOssClient::later(std::function<void(AliOssPutResult)> done, AliOssPutResult result)
{
    QMetaObject::invokeMethod(
        this, [done = std::move(done), result = std::move(result)] { done(result); }, Qt::QueuedConnection);
}

void AliOssClient::putObject(const AliOssClientSetup& setup, const QString& key, const QByteArray& content,
                             std::function<void(AliOssPutResult)> done)
{
    const QUrl target = publicUrl(setup, key);
    if (target.isEmpty())
        return later(std::move(done), {0, {}, QStringLiteral("the storage credentials name no valid bucket host")});
    const QDateTime expiry = QDateTime::fromString(setup.expiration, Qt::ISODate);
    if (!expiry.isValid() || expiry.toMSecsSinceEpoch() <= appClock().nowMs())
        return later(std::move(done), {0, {}, QStringLiteral("the storage credentials have expired")});

    ObjectStorageSignature::Request signing;
    signing.verb = "PUT";
    signing.contentMd5 = QCryptographicHash::hash(content, QCryptographicHash::Md5).toBase64();
    signing.contentType = contentTypeOf(key);
    signing.date = httpDate(appClock().nowMs());
    // Anyone may read the object by its address; a later upload of the same key may replace it.
    signing.storageHeaders = {{"x-oss-object-acl", "public-read"}, {"x-oss-forbid-overwrite", "false"}};
    if (!setup.securityToken.isEmpty())
        signing.storageHeaders.append({"x-oss-security-token", setup.securityToken.toUtf8()});
    signing.resource = QLatin1Char('/') + setup.bucket + QLatin1Char('/') + key;
    const QByteArray authorization =
        ObjectStorageSignature::authorization(setup.accessKeyId, setup.accessKeySecret.toUtf8(), signing);
    if (authorization.endsWith(':'))
        return later(std::move(done), {0, {}, QStringLiteral("the request could not be signed")});

    QUrl route = target;
    if (!m_transportBase.isEmpty()) {
        route = m_transportBase;
        route.setPath(QLatin1Char('/') + key, QUrl::DecodedMode);
    }
    QNetworkRequest request(route);
    request.setRawHeader("Host", target.host(QUrl::FullyEncoded).toLatin1());
    request.setRawHeader("Content-Type", signing.contentType);
    request.setRawHeader("Content-MD5", signing.contentMd5);
    request.setRawHeader("Date", signing.date);
    for (const auto& [name, value] : signing.storageHeaders)
        request.setRawHeader(name, value);
    request.setRawHeader("Authorization", authorization);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply* reply = m_manager.put(request, content);
    auto* watch = new ReplyWatch(reply, {kConnectTimeoutMs, kSendTimeoutMs, kReceiveTimeoutMs, 1024 * 1024});
    connect(reply, &QNetworkReply::uploadProgress, reply, [key](qint64 sent, qint64 total) {
        consoleLine(QStringLiteral("upload %1: %2 / %3").arg(key).arg(sent).arg(total));
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [key](qint64 received, qint64 total) {
        consoleLine(QStringLiteral("upload %1 answer: %2 / %3").arg(key).arg(received).arg(total));
    });
    connect(reply, &QNetworkReply::finished, this, [reply, watch, key, address = target.toString(QUrl::FullyEncoded),
                                                    done = std::move(done)] {
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() || watch->abortKind() != ReplyAbort::none) {
            const QString why = watch->abortKind() != ReplyAbort::none ? abortKindName(watch->abortKind()) : reply->errorString();
            llog().w(QStringLiteral("storage upload of ") + key + QStringLiteral(" failed: ") + why);
            return done({0, {}, why});
        }
        AliOssPutResult result;
        result.status = status.toInt();
        if (result.status == 200) {
            llog().d(QStringLiteral("storage upload stored ") + address);
            result.address = address;
        } else {
            llog().w(QStringLiteral("storage upload of %1 refused with status %2").arg(key).arg(result.status));
        }
        done(result);
    });
}

AliOssClient& aliOssClient()
{
    static AliOssClient instance;
    return instance;
}
