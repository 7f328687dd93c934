#pragma once
// Packs a folder into a zip archive, password-protected (WinZip AES-256, AE-1) when given a
// password and plain otherwise, and unpacks such an archive into a folder. Backup and restore
// of the label library use it with the build's backup password. Both calls block; run them
// off the UI thread for large folders.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace ZipTool {

struct ZipResult {
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Bounds on what one archive may unpack to.
struct UnzipLimits {
    int64_t maxTotalBytes = int64_t(8) << 30;
    int64_t maxEntries = 200'000;
    int64_t maxFileBytes = int64_t(8) << 30;  // any one entry
};

// Packs every file under folderPath (all levels) into a new archive at zipPath, replacing it
// only once the new archive is complete. Entry names are the paths with folderPath removed,
// so each starts with the separator; empty folders are not stored. Without a password the
// entries are only deflated. A failure leaves whatever was at zipPath as it was.
ZipResult zipFiles(const QString& zipPath, const QString& folderPath, const QString& password);

// Unpacks every entry below targetFolder. Reads plain entries, WinZip AES and the old ZIP
// password scheme. A refused or damaged archive, or a wrong password, fails as a whole: nothing
// is written outside targetFolder, and the files and folders this call made (the target too)
// are removed again. Refused: entry names that leave the target or name one path twice once
// spelt alike ("/a/b", "\a\b", "/a/./b", "/a//b"), links, an archive whose directory is not
// the one its end record points to, and more bytes than the limits allow, counted as written.
ZipResult unZipFile(const QString& targetFolder, const QString& zipPath, const QString& password,
                    const UnzipLimits& limits = {});
// The same for an archive held in memory.
ZipResult unZipBuffer(const QString& targetFolder, const QByteArray& archive, const QString& password,
                      const UnzipLimits& limits = {});

} // namespace ZipTool
