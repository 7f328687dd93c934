#include "tool/file/whole_file.h"

#include <cerrno>

#include <unistd.h>

namespace WholeFile {

namespace {

bool isNoRoom(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

} // namespace

QString WriteError::text() const
{
    return QStringLiteral("Cannot write %1: %2").arg(path, diskFull ? QStringLiteral("The disk is full") : reason);
}

WriteError systemError(const QString& path, int error)
{
    // As the file classes say it, in the interface's language where the toolkit knows it.
    return {path, qt_error_string(error), isNoRoom(error)};
}

std::optional<WriteError> write(const QString& path, const QByteArray& bytes, const Options& options)
{
    Stream stream(path, options);
    if (std::optional<WriteError> error = stream.write(bytes))
        return error;
    return stream.commit();
}

Stream::Stream(const QString& path, const Options& options)
    : m_file(path)
    , m_options(options)
{
}

Stream::~Stream()
{
    if (!m_done)
        dropTemporary();
}

std::optional<WriteError> Stream::fail(const QString& reason, bool diskFull)
{
    if (!m_error)
        m_error = WriteError{m_file.fileName(), reason, diskFull};
    dropTemporary();
    return m_error;
}

std::optional<WriteError> Stream::failErrno(int error)
{
    const WriteError refused = systemError(m_file.fileName(), error);
    return fail(refused.reason, refused.diskFull);
}

std::optional<WriteError> Stream::open()
{
    if (m_error)
        return m_error;
    if (m_done)
        return fail(QStringLiteral("The file was already written"), false);
    if (m_file.isOpen())
        return std::nullopt;
    // Unbuffered: every byte reaches the system in write(), whose answer is checked there.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(m_file.errorString(), m_file.error() == QFileDevice::ResourceError);
    if (m_options.permissions && !m_file.setPermissions(*m_options.permissions))
        return fail(m_file.errorString(), false);
    return std::nullopt;
}

std::optional<WriteError> Stream::write(const char* data, qint64 size)
{
    if (std::optional<WriteError> error = open())
        return error;
    // Straight to the descriptor, so the system's own reason (ENOSPC, EFBIG…) is kept.
    const int fd = m_file.handle();
    for (qint64 written = 0; written < size;) {
        const ssize_t step = ::write(fd, data + written, size_t(size - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step < 0)
            return failErrno(errno);
        if (step == 0)
            return fail(QStringLiteral("Nothing could be written"), true);
        written += step;
    }
    return std::nullopt;
}

std::optional<WriteError> Stream::commit()
{
    if (std::optional<WriteError> error = open())
        return error;
    // Nothing is buffered, but a flush that fails is never taken for a written file.
    if (!m_file.flush())
        return fail(m_file.errorString(), m_file.error() == QFileDevice::ResourceError);
    if (::fdatasync(m_file.handle()) != 0 && errno != EINVAL)
        return failErrno(errno);
    if (!m_file.commit()) {
        m_done = true;
        m_error = WriteError{m_file.fileName(), m_file.errorString(), m_file.error() == QFileDevice::ResourceError};
        return m_error;
    }
    m_done = true;
    return std::nullopt;
}

void Stream::cancel()
{
    dropTemporary();
}

void Stream::dropTemporary()
{
    // A commit after the cancel removes the temporary file at once and leaves the old one.
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit();
    }
    m_done = true;
}

} // namespace WholeFile
