#pragma once
// Small shared file operations on paths, folders and files.
#include "tool/file/file_info_model.h"

#include <QByteArray>
#include <QFileDevice>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <optional>

namespace FileToolEX {

void createDirectory(const QString& path);
void deleteDirectory(const QString& path);
// Deletes everything inside the folder; the folder itself stays.
void deleteAllFileInDirectory(const QString& folder);

// Copies the file into the folder under its own name, or name(1), name(2)… when taken.
// The path of the copy, or the error text.
struct CopyResult {
    QString path;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
CopyResult copyFile(const QString& source, const QString& targetFolder);
// Makes the folder and any parents it lacks; the system's reason when it cannot.
std::optional<QString> makeFolder(const QString& path);

// Why a folder copy stopped: what failed, on which path, and the system's words. A value, so a
// caller that shows it can say it in the user's language; text() is the program's own words.
struct CopyError {
    enum class Failure { folderNotCreated, noSuchFolder, folderNotRead, fileNotRead, fileNotWritten };
    Failure failure = Failure::fileNotRead;
    QString path;
    QString reason;         // the system's words; empty for noSuchFolder
    bool diskFull = false;  // no room left for the copy
    // "Cannot read <path>: <reason>" and the like, a full disk said as "The disk is full".
    QString text() const;
};
// Copies a folder tree; the first failure, or nothing.
std::optional<CopyError> copyDirectory(const QString& source, const QString& target);


// The bytes of a file the program did not write itself, or why they cannot be had. Only a
// regular file is read: a FIFO, a device or a folder under that name is refused at once
// instead of blocking the read (or reading without end).
struct ReadResult {
    enum class Failure { none, unreadable, notAFile, tooLarge };
    QByteArray bytes;
    Failure failure = Failure::none;
    QString error;
    bool ok() const { return failure == Failure::none; }
};
// A file past `maxBytes` is refused, or with `Past::head` read up to that bound (a type sniff).
enum class Past { refuse, head };
ReadResult readRegularFile(const QString& path, qint64 maxBytes, Past past = Past::refuse);

// Lower-case hexadecimal digests; the empty text when the file cannot be read.
QString fileMD5(const QString& file);
QString fileSHA256(const QString& file);

// The MD5 of the file, kept by path, size and modification time, so an unchanged file is not
// read again.
QString cachedFileMD5(const QFileInfo& file);
// Every file directly in the folder with its MD5 (kept as above), by name.
QList<FileInfoModel> getAllFilePath(const QString& folder);
qint64 getDirectorySize(const QString& folder);

} // namespace FileToolEX
