/*
 * Turns a picked picture into an encoded file in the cache folder, ready to upload. prepare
 * compresses the bytes, names the file by what extensionOf finds in them and, unless a PNG was
 * picked, shrinks that file into a second one. An empty path stands for failure at any step.
 */
#include "pages/auth/provider/avatar_picture.h"

#include "common/log/llog.h"
#include "tool/file/whole_file.h"
#include "tool/image/image_tool.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QUuid>

namespace AvatarPicture {
namespace
{

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // WholeFile::write gives a value on failure, so an empty result means written.
    return !WholeFile::write(path, bytes).has_value();
}

QString newPath(const QString& dir, const QString& extension)
{
    // A fresh UUID keeps the two files of one prepare call from overwriting each other or earlier
    // pictures.
    return QDir(dir).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + extension);
}

} // namespace

QString extensionOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    // Judged by content, not by a name; unrecognised bytes fall through to the empty result.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (format == "png")
        return QStringLiteral(".png");
    if (format == "jpeg" || format == "jpg")
        return QStringLiteral(".jpg");
    if (format == "webp")
        return QStringLiteral(".webp");
    return {};
}

QString prepare(const ImageToolData& picked, const QString& cacheDir)
{
    const ImageTool::CompressResult compressed = ImageTool::compressImage(picked);
    if (!compressed.ok() || !compressed.data.bytes) {
        llog().e(QStringLiteral("avatar: ") + compressed.error);
        return {};
    }
    const QByteArray& bytes = *compressed.data.bytes;
    const QString suffix = QFileInfo(picked.path).suffix();
    // Without a suffix this stays empty instead of a lone dot. It names the file only when the
    // bytes are not recognised.
    const QString pickedExt = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    const QString encoded = extensionOf(bytes);
    const QString first = newPath(cacheDir, encoded.isEmpty() ? pickedExt : encoded);
    if (!writeFile(first, bytes)) {
        llog().e(QStringLiteral("avatar: cannot write ") + first);
        return {};
    }
    // Goes by the picked name in either case, so "a.PNG" ends here with the first file.
    if (pickedExt.toLower() == QStringLiteral(".png"))
        return first;
    const std::optional<QByteArray> small = ImageTool::compressImageSize(first);
    if (!small)
        return {};
    const QString second = newPath(cacheDir, QStringLiteral(".jpg"));
    if (!writeFile(second, *small)) {
        llog().e(QStringLiteral("avatar: cannot write ") + second);
        return {};
    }
    return second;
}

} // namespace AvatarPicture
