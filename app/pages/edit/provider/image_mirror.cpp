/*
 * Flips a local picture left to right and stores it under a name hashed from the source's base
 * name and the given time. Reading, decoding and encoding are done in memory and the target is
 * written last, so a failure in an earlier step leaves no picture file behind.
 */
#include "pages/edit/provider/image_mirror.h"

#include "tool/file/file_tool_ex.h"
#include "tool/file/whole_file.h"
#include "tool/image/image_tool.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace ImageMirror {

namespace {

QString digestName(const QString& text, const QString& suffix)
{
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
    // Without a suffix no dot is added, so the name is the bare digest.
    return suffix.isEmpty() ? digest : digest + QLatin1Char('.') + suffix;
}

bool isPng(const QByteArray& bytes)
{
    return bytes.size() > 7 && bytes.startsWith(QByteArrayLiteral("\x89\x50\x4E\x47"));
}

} // namespace

QString mirrorFileName(const QString& sourcePath, qint64 seconds)
{
    const QFileInfo source(sourcePath);
    return digestName(source.completeBaseName() + QString::number(seconds), source.suffix());
}

std::optional<QString> updateMirror(const QString& localPath, const QString& savePath, qint64 seconds)
{
    const FileToolEX::ReadResult file = FileToolEX::readRegularFile(localPath, ImageTool::kMaxFileBytes);
    if (!file.ok())
        return std::nullopt;
    const QByteArray& bytes = file.bytes;
    const QImage picture = ImageTool::decodeImage(bytes);
    if (picture.isNull())
        return std::nullopt;

    // An empty save path falls back to the system's temporary folder.
    const QString folder = savePath.isEmpty() ? QDir::tempPath() : savePath;
    if (!QDir().mkpath(folder))
        return std::nullopt;
    const QFileInfo source(localPath);
    QString name = mirrorFileName(localPath, seconds);
    // While the name is taken, the digest is made again with a counter added: base name "a" at
    // 1700000000 hashes "a1700000000", then "a1700000000-1", then "a1700000000-2".
    for (int n = 1; QFileInfo::exists(QDir(folder).filePath(name)); ++n)
        name = digestName(source.completeBaseName() + QString::number(seconds) + QLatin1Char('-') + QString::number(n),
                          source.suffix());
    const QString target = QDir(folder).filePath(name);

    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    const QImage flipped = picture.mirrored(true, false);
    // The bytes of the source choose the format, not its extension.
    const bool written = isPng(bytes) ? flipped.save(&buffer, "PNG") : flipped.save(&buffer, "JPEG", 100);
    if (!written)
        return std::nullopt;
    // A result that tests true here means the write failed.
    if (WholeFile::write(target, encoded))
        return std::nullopt;
    return target;
}

} // namespace ImageMirror
