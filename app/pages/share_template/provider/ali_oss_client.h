#pragma once
// The one client of the cloud object storage: puts a file's bytes under a key with a signed PUT
// and the temporary credentials of each call, readable by anyone at the address it answers.
#include "pages/share_template/model/ali_yun_oss_model.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

// What one call sets the client up with; made anew from the service's credentials each time.
struct AliOssClientSetup {
    QString endpoint;  // the storage's host, without "https://"
    QString bucket;
    QString accessKeyId;
    QString accessKeySecret;
    QString securityToken;
    QString expiration;  // "yyyy-MM-ddTHH:mm:ssZ", in UTC

    static AliOssClientSetup from(const AliYunOssModel& credentials);
};

// The credentials' expiry written for the client: UTC with "Z", whatever the local zone.
QString objectStorageExpiry(qint64 msSinceEpoch);

struct AliOssPutResult {
    int status = 0;    // the storage's HTTP status; 0 when none came
    QString address;   // the object's address, set with status 200
    QString error;     // a transfer error: nothing or no answer reached the storage

    bool ok() const { return error.isEmpty(); }
};

class AliOssClient : public QObject {
public:
    static constexpr qint64 kConnectTimeoutMs = 15'000;
    static constexpr qint64 kSendTimeoutMs = 60'000;
    static constexpr qint64 kReceiveTimeoutMs = 15'000;

    // `done` runs once, later, on this thread.
    void putObject(const AliOssClientSetup& setup, const QString& key, const QByteArray& content,
                   std::function<void(AliOssPutResult)> done);

    // For tests: requests go to this base (a server on 127.0.0.1) instead of the bucket's host,
    // which they still name in their Host header; an empty base restores the real route.
    // Connections kept open to the former route are closed.
    void setTransportBase(const QUrl& base);

    // https:// bucket "." endpoint "/" key, percent-encoded; empty when they make no address.
    static QString objectAddress(const AliOssClientSetup& setup, const QString& key);

private:
    void later(std::function<void(AliOssPutResult)> done, AliOssPutResult result);

    QNetworkAccessManager m_manager;
    QUrl m_transportBase;
};

AliOssClient& aliOssClient();
