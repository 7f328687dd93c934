#include "pages/edit/editor_board/editor_board_image.h"

#include "common/extension/size_ex.h"
#include "tool/image/image_tool.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>

#include <cmath>

namespace EditorBoardImage {

namespace {

// The file name extension of a decoded format; none for formats a label does not keep.
QString extensionOf(const QByteArray& format)
{
    if (format == "png")
        return QStringLiteral(".png");
    if (format == "jpeg" || format == "jpg")
        return QStringLiteral(".jpg");
    if (format == "bmp" || format == "gif" || format == "webp")
        return QLatin1Char('.') + QString::fromLatin1(format);
    return {};
}

} // namespace

CopyResult copyIntoLabelFolder(const QString& source, const QString& folder)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, {}, file.errorString()};
    if (file.size() > ImageTool::kMaxFileBytes)
        return {{}, {}, QStringLiteral("Picture file too large: ") + source};
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader(&buffer).format();
    const QImage image = ImageTool::decodeImage(bytes);
    const QString extension = extensionOf(format);
    if (image.isNull() || extension.isEmpty())
        return {{}, {}, QStringLiteral("Not a picture: ") + source};

    if (!QDir().mkpath(folder))
        return {{}, {}, QStringLiteral("Cannot create folder ") + folder};
    const QString name = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) + extension;
    const QString target = QDir(folder).filePath(name);
    // The same name holds the same bytes: the existing copy serves.
    if (!QFile::exists(target)) {
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            return {{}, {}, out.errorString()};
    }
    return {target, QSizeF(image.size()), {}};
}

QSizeF defaultFrame(const QSizeF& imageSize)
{
    const double h = kDefaultHeight;
    const double w = imageSize.height() > 0 ? imageSize.width() / imageSize.height() * h : h;
    return {std::isfinite(w) ? w : h, h};
}

QSizeF croppedFrame(const QSizeF& imageSize, double ratio)
{
    const QSizeF base = defaultFrame(imageSize);
    QSizeF size = base;
    if (std::isfinite(ratio) && ratio > 0)
        size = ratio >= 1 ? QSizeF(base.width(), base.width() / ratio) : QSizeF(base.height() * ratio, base.height());
    return SizeEX::checkOutofValue(size, 1000, 40);
}

QSizeF toMillimetres(const QSizeF& pixels)
{
    return {pixels.width() / 203 * 25.4, pixels.height() / 203 * 25.4};
}

} // namespace EditorBoardImage
