#pragma once
// File downloads from full addresses that the service's records carry: a gzip-compressed
// font unpacked into the font folder, and a picture saved into a folder.
#include <QString>
#include <QUrl>

#include <functional>

namespace net_download {

// The last path segment of an address reduced to a plain file name (no folders, no leading
// dots, no characters that file systems refuse); "download" when nothing is left.
QString safeFileName(const QUrl& url);
QString safeFileName(const QString& name);

// Downloads the font into gzPath, unpacks it into fontPath and removes gzPath. Reports only
// through the callbacks: onFail with the reason, or onSuccess; never both.
void downloadTTF(const QString& url, const QString& gzPath, const QString& fontPath,
                 std::function<void(const QString& error)> onFail, std::function<void()> onSuccess,
                 std::function<void(qint64 received, qint64 total)> onProgress);

// Unpacks the gzip file into the target and removes the gzip file; the error text, or empty.
QString decompressGzFile(const QString& gzPath, const QString& targetPath);

struct DownloadedFile {
    QString path;
    QString error;  // empty on success
    bool ok() const { return error.isEmpty(); }
};
// Saves the picture as folder/<safe last segment of the address>, replacing a file there.
void downImage(const QString& folder, const QString& url, std::function<void(const DownloadedFile&)> done);

} // namespace net_download
