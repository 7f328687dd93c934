#include "pages/edit/provider/save/label_folder_files.h"

#include "tool/image/image_tool.h"

#include <QBuffer>
#include <QDateTime>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

namespace LabelFolderFiles {

std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Cannot write %1: %2").arg(path, error);
    }
    if (!file.commit())
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return std::nullopt;
}

bool storeFetchedPreview(const QString& path, int status, const QByteArray& body)
{
    if (status != 200 || ImageTool::decodeImage(body).isNull())
        return false;
    return !writeWhole(path, body).has_value();
}

std::optional<QByteArray> fastPng(const QImage& picture)
{
    if (picture.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(85);  // zlib level 1 (90 and above store uncompressed)
    if (!writer.write(picture))
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> roundedPreview(const QByteArray& png, double radius)
{
    const QImage source = ImageTool::decodeImage(png);
    if (source.isNull())
        return std::nullopt;
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        QPainter painter(&out);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(source.size())), radius, radius);
        painter.setClipPath(rounded);
        painter.drawImage(QPointF(0, 0), source);
    }
    return fastPng(out);
}

QString updateTimeText(qint64 msSinceEpoch)
{
    // The clock has millisecond resolution, so the microsecond digits are always zero and
    // therefore never written.
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace LabelFolderFiles
