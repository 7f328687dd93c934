/*
 * Uploads one local file in a single pass: check the path, read the bytes, build a key, hand both
 * to the storage client, and translate its answer. Failures found before anything is sent are
 * queued on the client's event loop, so the caller never sees its callback run before the call
 * returns.
 */
#include "pages/share_template/provider/ali_upload_image.h"

#include "common/log/llog.h"
#include "pages/share_template/provider/ali_oss_client.h"
#include "pages/share_template/provider/uploadable_picture.h"
#include "tool/id/random_sha1.h"

#include <QFile>
#include <QFileInfo>

QString objectStorageKey(const QString& folder, const QString& filePath, const QString& random)
{
    const QFileInfo file(filePath);
    const QString extension = file.suffix();
    // Only the last dot splits the name: folder "a/", file "cat.v2.png" and random "R" give
    // "a/cat.v2R.png". A name without an extension gets no trailing dot.
    return folder + file.completeBaseName() + random + (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
}

void aliUploadImage(const QString& filePath, const AliYunOssModel& credentials, std::function<void(AliUploadResult)> done)
{
    AliOssClient& client = aliOssClient();
    const AliOssClientSetup setup = AliOssClientSetup::from(credentials);
    // Moves `done` out through a reference, so it may be used once only; each use is therefore a
    // return.
    auto answerLater = [&client, &done](AliUploadResult result) {
        QMetaObject::invokeMethod(
            &client, [done = std::move(done), result = std::move(result)] { done(result); }, Qt::QueuedConnection);
    };
    if (!UploadablePicture::isAllowed(filePath)) {
        if (QFileInfo::exists(filePath))
            llog().w(QStringLiteral("not uploaded, outside the program's picture folders: ") + filePath);
        return answerLater({std::nullopt, {}});
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return answerLater({std::nullopt, QStringLiteral("cannot read ") + filePath + QStringLiteral(": ") + file.errorString()});
    const QByteArray content = file.readAll();
    const QString key = objectStorageKey(credentials.folder, filePath, randomSHA1());
    client.putObject(setup, key, content, [done = std::move(done)](const AliOssPutResult& put) {
        if (!put.ok())
            return done({std::nullopt, put.error});
        // Any other status gives a present but empty address, which callers tell apart from none.
        done({put.status == 200 ? put.address : QString(), {}});
    });
}
