/*
 * Inflates a gzip file into a target through fixed buffers, so memory use does not grow with the
 * file. The outer loop reads compressed blocks and the inner loop inflates each one, writing the
 * output piece by piece to a WholeFile stream. The first error text ends both loops. The target is
 * then cancelled, or committed when the stream reached its end.
 */
#include "manager/net/gunzip.h"

#include <QFile>
#include "tool/file/whole_file.h"

#include <QFile>

#include <zlib.h>

namespace gunzip {

QString unpackFile(const QString& gzPath, const QString& targetPath, qint64 maxBytes)
{
    QFile in(gzPath);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot open ") + gzPath;
    WholeFile::Stream out(targetPath);
    if (const std::optional<WholeFile::WriteError> opened = out.open())
        return opened->text();

    z_stream stream{};
    // 16 + window bits: a gzip wrapper is required.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return QStringLiteral("zlib failed to start");
    QByteArray input(64 * 1024, '\0');
    QByteArray output(256 * 1024, '\0');
    qint64 written = 0;
    int status = Z_OK;
    QString error;
    // Only the end mark of the gzip stream ends this loop without an error, so running out of
    // input first counts as truncated. Bytes after that mark are ignored.
    while (status != Z_STREAM_END && error.isEmpty()) {
        const qint64 got = in.read(input.data(), input.size());
        if (got < 0) {
            error = QStringLiteral("cannot read ") + gzPath;
            break;
        }
        if (got == 0) {
            error = QStringLiteral("the gzip stream is truncated");
            break;
        }
        stream.next_in = reinterpret_cast<Bytef*>(input.data());
        stream.avail_in = uInt(got);
        // One input block can fill the output buffer many times, so inflate() is repeated with a
        // fresh buffer until the block is used up.
        while (stream.avail_in > 0 && status != Z_STREAM_END) {
            stream.next_out = reinterpret_cast<Bytef*>(output.data());
            stream.avail_out = uInt(output.size());
            status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                error = QStringLiteral("not a valid gzip stream");
                break;
            }
            const qint64 produced = output.size() - qint64(stream.avail_out);
            written += produced;
            // Tested before the write, so output past the cap never reaches the target. A total of
            // exactly maxBytes is still accepted.
            if (written > maxBytes) {
                error = QStringLiteral("the unpacked file exceeds %1 bytes").arg(maxBytes);
                break;
            }
            if (const std::optional<WholeFile::WriteError> refused = out.write(output.constData(), produced)) {
                error = refused->text();
                break;
            }
            if (status == Z_BUF_ERROR && stream.avail_in == 0)
                break;
        }
    }
    // Both the error path and the good path pass here, which frees the zlib state once.
    inflateEnd(&stream);
    if (!error.isEmpty()) {
        out.cancel();
        return error;
    }
    if (const std::optional<WholeFile::WriteError> refused = out.commit())
        return refused->text();
    return {};
}

} // namespace gunzip
