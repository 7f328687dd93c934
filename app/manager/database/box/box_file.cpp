/*
 * Turns POSIX file calls into Status and Result values, so a caller gets a HiveError carrying
 * errno and its text. A FileHandle owns one descriptor and closes it on destruction; the boxfile
 * functions only borrow it. Reads and writes take explicit offsets, so they do not depend on the
 * descriptor's own position. The two yes/no queries, isLinked and exists, report a failed call as
 * false.
 */
#include "manager/database/box/box_file.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hive {

namespace {

HiveError osError(const QString& what, int error = errno)
{
    // A non-blocking flock refused by another holder sets EWOULDBLOCK; the separate kind tells a
    // box in use from a failed disk operation.
    const HiveError::Kind kind = error == EWOULDBLOCK ? HiveError::Kind::Locked : HiveError::Kind::Io;
    // The system's own words for a full disk vary (and are sometimes "Unknown error").
    const QString reason = error == ENOSPC || error == EDQUOT ? QStringLiteral("The disk is full")
                                                              : QString::fromLocal8Bit(std::strerror(error));
    HiveError failure = hiveError(kind, QStringLiteral("%1: %2 (OS Error: errno = %3)").arg(what, reason).arg(error));
    failure.osError = error;
    failure.systemReason = reason;
    return failure;
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

} // namespace

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    // Moving a handle onto itself would otherwise close the descriptor and then lose it.
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

void FileHandle::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // A second close, such as the destructor's after an explicit one, then does nothing and cannot
    // hit a reused descriptor number.
    m_fd = -1;
}

namespace boxfile {

Status makeFolders(const QString& folder)
{
    // Successful calls do not reset errno, so a stale value would pass for mkpath's own error.
    errno = 0;
    if (QDir().mkpath(folder))
        return Done{};
    const QString what = QStringLiteral("Cannot create the folder '%1'").arg(folder);
    // mkpath leaves the refusing mkdir's error behind; without one, only our own words.
    return errno ? osError(what) : hiveError(HiveError::Kind::Io, what);
}

Result<FileHandle> open(const QString& path, int flags, int mode)
{
    int fd;
    do {
        // Without O_CLOEXEC a program started from this process would inherit the descriptor and,
        // with it, any flock held through it.
        fd = ::open(native(path).constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return osError(QStringLiteral("Cannot open file, path = '%1'").arg(path));
    return FileHandle(fd);
}

Result<qint64> size(const FileHandle& file)
{
    struct stat st;
    if (::fstat(file.fd(), &st) != 0)
        return osError(QStringLiteral("Cannot read the file size"));
    return qint64(st.st_size);
}

bool isLinked(const FileHandle& file)
{
    struct stat st;
    // Deleting an open file leaves the descriptor usable but drops its link count to 0.
    return ::fstat(file.fd(), &st) == 0 && st.st_nlink > 0;
}

Result<qint64> readAt(const FileHandle& file, char* data, qint64 size, qint64 offset)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(file.fd(), data + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return osError(QStringLiteral("Cannot read the file"));
        // End of file is no error: asking for 10 bytes where 6 remain returns 6.
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

Result<QByteArray> readAll(const FileHandle& file, qint64 limit)
{
    const Result<qint64> total = size(file);
    if (!total)
        return total.error();
    // Checked before the buffer is allocated; a file of exactly `limit` bytes is still accepted.
    if (total.value() > limit) {
        HiveError tooLarge = hiveError(HiveError::Kind::Io,
                                       QStringLiteral("The file holds %1 bytes, more than the %2 a box may hold.").arg(total.value()).arg(limit));
        tooLarge.fileBytes = total.value();
        tooLarge.maxFileBytes = limit;
        return tooLarge;
    }
    QByteArray bytes(qsizetype(total.value()), Qt::Uninitialized);
    const Result<qint64> read = readAt(file, bytes.data(), bytes.size(), 0);
    if (!read)
        return read.error();
    // If the file shrank after its size was taken, the tail of the buffer was never filled and is
    // cut off here.
    bytes.truncate(qsizetype(read.value()));
    return bytes;
}

Status writeAt(const FileHandle& file, const char* data, qint64 size, qint64 offset)
{
    // pwrite may store only part, so the loop goes on from there. After an error the bytes already
    // written stay in the file; undoing them is the caller's task, as Box::writeFrames does with
    // truncate.
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(file.fd(), data + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return osError(QStringLiteral("Cannot write to the file"));
        done += n;
    }
    return Done{};
}

Status truncate(const FileHandle& file, qint64 size)
{
    if (::ftruncate(file.fd(), off_t(size)) != 0)
        return osError(QStringLiteral("Cannot truncate the file"));
    return Done{};
}

Status sync(const FileHandle& file)
{
    if (::fsync(file.fd()) != 0)
        return osError(QStringLiteral("Cannot flush the file"));
    return Done{};
}

Status lockExclusive(const FileHandle& file)
{
    int rc;
    do {
        // LOCK_NB makes a held lock fail at once. The lock lasts only while the descriptor is
        // open, which is why Box keeps the handle in m_lock.
        rc = ::flock(file.fd(), LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        return osError(QStringLiteral("lock failed"));
    return Done{};
}

Status syncFolder(const QString& folder)
{
    // A rename changes the folder, not the file, so the folder itself must be flushed for the new
    // name to survive a power cut.
    Result<FileHandle> dir = open(folder, O_RDONLY | O_DIRECTORY);
    if (!dir)
        return dir.error();
    return sync(dir.value());
}

Status rename(const QString& from, const QString& to)
{
    // An existing target is replaced in one step, which lets compaction swap in the new data file
    // without a moment when the name is missing.
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        return osError(QStringLiteral("Cannot rename file '%1' to '%2'").arg(from, to));
    return Done{};
}

bool exists(const QString& path)
{
    struct stat st;
    return ::stat(native(path).constData(), &st) == 0;
}

Status remove(const QString& path)
{
    // A file already absent counts as removed, so settleDataFile can clear a leftover without
    // checking for it.
    if (::unlink(native(path).constData()) != 0 && errno != ENOENT)
        return osError(QStringLiteral("Cannot delete file '%1'").arg(path));
    return Done{};
}

} // namespace boxfile
} // namespace hive
