#pragma once
// The object storage's request signature: HMAC-SHA1 with the access secret over the canonical
// request text (verb, content MD5, content type, date, the storage's own headers, the resource).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace ObjectStorageSignature {

struct Request {
    QByteArray verb;
    QByteArray contentMd5;   // base64, or empty
    QByteArray contentType;
    QByteArray date;         // the Date header as sent
    QList<QPair<QByteArray, QByteArray>> storageHeaders;  // the "x-oss-" headers, any case and order
    QString resource;        // "/" bucket "/" key, the key not percent-encoded
};

QByteArray stringToSign(const Request& request);
// The base64 signature.
QByteArray signature(const QByteArray& accessKeySecret, const Request& request);
// The Authorization header: "OSS " key id ":" signature.
QByteArray authorization(const QString& accessKeyId, const QByteArray& accessKeySecret, const Request& request);

} // namespace ObjectStorageSignature
