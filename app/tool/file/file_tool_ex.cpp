#include "tool/file/file_tool_ex.h"

#include "common/log/console.h"
#include "tool/file/whole_file.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString digest(const QString& path, QCryptographicHash::Algorithm algorithm, QString* error)
{
    QFile file(path);
    if (!file.exists()) {
        *error = QStringLiteral("文件不存在: ") + path;
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QCryptographicHash hash(algorithm);
    if (!hash.addData(&file)) {
        *error = file.errorString();
        return {};
    }
    return QString::fromLatin1(hash.result().toHex());
}

FileToolEX::CopyError notRead(const QString& path, const QString& reason)
{
    return {FileToolEX::CopyError::Failure::fileNotRead, path, reason};
}

FileToolEX::CopyError notWritten(const WholeFile::WriteError& error)
{
    return {FileToolEX::CopyError::Failure::fileNotWritten, error.path, error.reason, error.diskFull};
}

// Copies one file's bytes and permissions into a new file (the folder copies fill fresh folders,
// which a failure removes). Unlike QFile::copy, the error of a failed write tells a full disk
// from other failures, as every writer of the program says it.
std::optional<FileToolEX::CopyError> copyFileBytes(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return notRead(from, in.errorString());
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return notWritten({to, out.errorString(), out.error() == QFileDevice::ResourceError});
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(block.data(), block.size());
        if (read < 0)
            return notRead(from, in.errorString());
        if (read == 0)
            break;
        // Straight to the descriptor, so the system's own reason is kept; a short write
        // reports nothing, the write after it says why.
        for (qint64 written = 0; written < read;) {
            const ssize_t step = ::write(out.handle(), block.constData() + written, size_t(read - written));
            if (step < 0 && errno == EINTR)
                continue;
            if (step <= 0)
                return notWritten(WholeFile::systemError(to, step < 0 ? errno : ENOSPC));
            written += step;
        }
    }
    out.setPermissions(in.permissions());
    return std::nullopt;
}

} // namespace

namespace FileToolEX {

ReadResult readRegularFile(const QString& path, qint64 maxBytes, Past past)
{
    const auto failed = [&path](ReadResult::Failure failure, const QString& why) {
        return ReadResult{{}, failure, why + QStringLiteral(": ") + path};
    };
    // Non-blocking, so opening a FIFO with no writer returns at once; the type is then taken
    // from the opened descriptor, so the file cannot be swapped between the check and the read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(ReadResult::Failure::unreadable, QString::fromLocal8Bit(std::strerror(errno)));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return failed(ReadResult::Failure::unreadable, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(info.st_mode))
        return failed(ReadResult::Failure::notAFile, QStringLiteral("Not a regular file"));
    if (info.st_size > maxBytes && past == Past::refuse)
        return failed(ReadResult::Failure::tooLarge, QStringLiteral("File larger than %1 bytes").arg(maxBytes));
    // Read up to one byte past the bound: a file that grew since its size was taken is caught.
    QByteArray bytes(qsizetype(qMin<qint64>(info.st_size, maxBytes)) + 1, Qt::Uninitialized);
    qint64 got = 0;
    while (true) {
        if (got == bytes.size()) {
            if (got > maxBytes && past == Past::head)
                break;
            if (got > maxBytes)
                return failed(ReadResult::Failure::tooLarge, QStringLiteral("File larger than %1 bytes").arg(maxBytes));
            bytes.resize(qsizetype(qMin<qint64>(maxBytes + 1, got * 2 + 4096)));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(ReadResult::Failure::unreadable, QString::fromLocal8Bit(std::strerror(errno)));
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxBytes && past == Past::refuse)
        return failed(ReadResult::Failure::tooLarge, QStringLiteral("File larger than %1 bytes").arg(maxBytes));
    bytes.truncate(qsizetype(qMin(got, maxBytes)));
    return {bytes, ReadResult::Failure::none, {}};
}

void createDirectory(const QString& path)
{
    QDir().mkdir(path);
}

void deleteDirectory(const QString& path)
{
    if (!path.isEmpty())
        QDir(path).removeRecursively();
}

void deleteAllFileInDirectory(const QString& folder)
{
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

CopyResult copyFile(const QString& source, const QString& targetFolder)
{
    const QFileInfo info(source);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension starts at the last dot (a.b.png → stem a.b, extension .png).
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();

    QString candidate = targetFolder + QLatin1Char('/') + name;
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = targetFolder + QLatin1Char('/') + stem + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + extension;

    // A FIFO or a device would hold the copy open for ever: only a regular file is copied.
    if (info.exists() && !info.isFile())
        return {{}, QStringLiteral("Not a regular file: ") + source};
    QFile file(source);
    if (!file.copy(candidate))
        return {{}, file.errorString()};
    return {candidate, {}};
}

std::optional<QString> makeFolder(const QString& path)
{
    // Unlike QDir::mkpath, the system's reason for a refusal is kept.
    if (path.isEmpty())
        return qt_error_string(ENOENT);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    // Said as the file classes say it, in the interface's language where the toolkit knows it.
    if (error)
        return qt_error_string(error.value());
    return std::nullopt;
}

QString CopyError::text() const
{
    switch (failure) {
    case Failure::folderNotCreated:
        return QStringLiteral("Cannot create folder %1: %2").arg(path, reason);
    case Failure::noSuchFolder:
        return QStringLiteral("No such folder ") + path;
    case Failure::folderNotRead:
        return QStringLiteral("Cannot read the folder %1: %2").arg(path, reason);
    case Failure::fileNotRead:
        return QStringLiteral("Cannot read %1: %2").arg(path, reason);
    case Failure::fileNotWritten:
        break;
    }
    return WholeFile::WriteError{path, reason, diskFull}.text();
}

std::optional<CopyError> copyDirectory(const QString& source, const QString& target)
{
    if (std::optional<QString> reason = makeFolder(target))
        return CopyError{CopyError::Failure::folderNotCreated, target, *reason};
    const QDir dir(source);
    if (!dir.exists())
        return CopyError{CopyError::Failure::noSuchFolder, source, {}};
    // A folder that cannot be listed would otherwise copy as an empty one.
    if (DIR* listing = ::opendir(QFile::encodeName(source).constData()))
        ::closedir(listing);
    else
        return CopyError{CopyError::Failure::folderNotRead, source, qt_error_string(errno)};
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QString destination = target + QLatin1Char('/') + entry.fileName();
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            if (auto error = copyDirectory(entry.filePath(), destination))
                return error;
        } else if (entry.isFile()) {
            QFile::remove(destination);
            if (auto error = copyFileBytes(entry.filePath(), destination))
                return error;
        }
    }
    return std::nullopt;
}

QString fileMD5(const QString& file)
{
    QString error;
    const QString result = digest(file, QCryptographicHash::Md5, &error);
    if (!error.isEmpty())
        consoleLine(QStringLiteral("计算 MD5 失败: ") + error);
    return result;
}

QString fileSHA256(const QString& file)
{
    QString error;
    const QString result = digest(file, QCryptographicHash::Sha256, &error);
    if (!error.isEmpty())
        consoleLine(QStringLiteral("计算 SHA256 失败: ") + error);
    return result;
}

QString cachedFileMD5(const QFileInfo& file)
{
    // Finding a bound spreadsheet looks through whole folders once per label: a file is hashed
    // again only when its size or modification time changed.
    struct Seen {
        qint64 size;
        QDateTime modified;
        QString md5;
    };
    static QMutex mutex;
    static QHash<QString, Seen> seen;
    const QString path = file.absoluteFilePath();
    const qint64 size = file.size();
    const QDateTime modified = file.lastModified();
    {
        QMutexLocker lock(&mutex);
        const auto it = seen.constFind(path);
        if (it != seen.cend() && it->size == size && it->modified == modified)
            return it->md5;
    }
    const QString md5 = fileMD5(path);
    QMutexLocker lock(&mutex);
    if (md5.isEmpty())
        seen.remove(path);
    else
        seen.insert(path, {size, modified, md5});
    return md5;
}

QList<FileInfoModel> getAllFilePath(const QString& folder)
{
    QList<FileInfoModel> files;
    if (folder.isEmpty())
        return files;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        files.append({entry.filePath(), cachedFileMD5(entry)});
    return files;
}

qint64 getDirectorySize(const QString& folder)
{
    if (!QFileInfo(folder).isDir()) {
        consoleLine(QStringLiteral("Error occurred while calculating directory size: no such folder ") + folder);
        return 0;
    }
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

} // namespace FileToolEX
