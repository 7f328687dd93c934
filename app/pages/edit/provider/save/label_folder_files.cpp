#include "pages/edit/provider/save/label_folder_files.h"

#include "tool/file/whole_file.h"
#include "tool/image/image_tool.h"

#include <QBuffer>

#include <algorithm>
#include <QDateTime>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

namespace LabelFolderFiles {

bool storeFetchedPreview(const QString& path, int status, const QByteArray& body)
{
    if (status != 200 || ImageTool::decodeImage(body).isNull())
        return false;
    return !WholeFile::write(path, body).has_value();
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

std::optional<QByteArray> roundedPreview(const QImage& picture, double radius)
{
    if (picture.isNull())
        return std::nullopt;
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double r = std::min({radius, out.width() / 2.0, out.height() / 2.0});
    if (r > 0) {
        // Only the four corners change: what lies outside the rounded rectangle there is
        // cleared, so a large picture is not drawn again through a clip path.
        const QRectF whole(QPointF(0, 0), QSizeF(out.size()));
        QPainterPath rounded;
        rounded.addRoundedRect(whole, r, r);
        QPainterPath corners;
        for (const QPointF& corner : {whole.topLeft(), whole.topRight() - QPointF(r, 0), whole.bottomLeft() - QPointF(0, r),
                                      whole.bottomRight() - QPointF(r, r)})
            corners.addRect(QRectF(corner, QSizeF(r, r)));
        QPainter painter(&out);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.fillPath(corners.subtracted(rounded), Qt::black);
    }
    return fastPng(out);
}

std::optional<QByteArray> roundedPreview(const QByteArray& png, double radius)
{
    return roundedPreview(ImageTool::decodeImage(png), radius);
}

QString updateTimeText(qint64 msSinceEpoch)
{
    // The clock has millisecond resolution, so the microsecond digits are always zero and
    // therefore never written.
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace LabelFolderFiles
