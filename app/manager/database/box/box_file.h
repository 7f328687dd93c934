#pragma once
// Thin POSIX file operations for the box engine: an owned descriptor, whole reads, positioned
// writes, locks and flushes, each reporting the operating system's error text.
#include "manager/database/box/hive_result.h"

#include <QByteArray>
#include <QString>

namespace hive {

class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd)
        : m_fd(fd)
    {
    }
    ~FileHandle() { close(); }
    FileHandle(FileHandle&& other) noexcept
        : m_fd(other.m_fd)
    {
        other.m_fd = -1;
    }
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    void close();

private:
    int m_fd = -1;
};

namespace boxfile {

// The folder with its parents; an existing folder is fine.
Status makeFolders(const QString& folder);
// flags as for open(2); O_CLOEXEC is added.
Result<FileHandle> open(const QString& path, int flags, int mode = 0644);
Result<qint64> size(const FileHandle& file);
// False once the open file has no name left (its folder was deleted under it).
bool isLinked(const FileHandle& file);
// Reads the whole file from offset 0, refusing files above `limit` bytes.
Result<QByteArray> readAll(const FileHandle& file, qint64 limit);
// Reads up to `size` bytes at `offset`; fewer only at the end of the file.
Result<qint64> readAt(const FileHandle& file, char* data, qint64 size, qint64 offset);
Status writeAt(const FileHandle& file, const char* data, qint64 size, qint64 offset);
Status truncate(const FileHandle& file, qint64 size);
Status sync(const FileHandle& file);
// Takes an exclusive lock on the whole file without waiting.
Status lockExclusive(const FileHandle& file);
Status syncFolder(const QString& folder);
Status rename(const QString& from, const QString& to);
bool exists(const QString& path);
Status remove(const QString& path);

} // namespace boxfile
} // namespace hive
