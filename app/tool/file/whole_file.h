#pragma once
// The one way the program replaces a whole file: the bytes go to a temporary file beside it,
// every write is checked as it happens, and only a complete file is moved over the old one.
// Any failure leaves what stood under the name byte for byte and comes back as a value. (A
// buffered QSaveFile can report a commit after a flush that failed on a full disk, and so move
// an empty file into place; here nothing is buffered.)
#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

#include <optional>

namespace WholeFile {

struct WriteError {
    QString path;
    QString reason;         // the system's words
    bool diskFull = false;  // no room left: a full disk, a quota, or a size the file may not pass
    // "Cannot write <path>: <reason>", a full disk said as "The disk is full" as every writer of
    // the program says it.
    QString text() const;
};

// The error of a write to `path` that the system refused with `error` (an errno value).
WriteError systemError(const QString& path, int error);

struct Options {
    // Set on the temporary file before the first byte, so the bytes are never readable by others.
    std::optional<QFileDevice::Permissions> permissions;
};

// Nothing when the file at `path` now holds exactly `bytes`.
std::optional<WriteError> write(const QString& path, const QByteArray& bytes, const Options& options = {});

// The same for bytes that arrive in parts (a download, an unpacking): each part is written as it
// comes, the first failure is kept, and only commit() puts the file in place. A stream that is
// dropped without a commit leaves the old file.
class Stream {
public:
    explicit Stream(const QString& path, const Options& options = {});
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Opens the temporary file; write() opens it too when it was not.
    std::optional<WriteError> open();
    std::optional<WriteError> write(const char* data, qint64 size);
    std::optional<WriteError> write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Moves the complete file into place; after a failed write it only reports that failure.
    std::optional<WriteError> commit();
    // Drops what was written; the old file stays.
    void cancel();

    bool isOpen() const { return m_file.isOpen(); }
    QString path() const { return m_file.fileName(); }

private:
    std::optional<WriteError> fail(const QString& reason, bool diskFull);
    std::optional<WriteError> failErrno(int error);
    void dropTemporary();

    QSaveFile m_file;
    Options m_options;
    std::optional<WriteError> m_error;
    bool m_done = false;
};

} // namespace WholeFile
