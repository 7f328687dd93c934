/*
 * Converts pictures between encoded bytes and QImage, and captures, cuts, turns, measures and
 * shrinks them on the way. File contents enter through readBounded and are decoded by decodeImage,
 * so the byte and pixel bounds hold for each operation here; results leave through encode.
 * widget2Png hands its own PNG to cropImage, openImageGetData measures through getImageSize, and
 * compressImage and compressImageSize share encodeCompressed. Failures come back as an empty
 * optional, a null image or an error text, and no picture is kept between calls.
 */
#include "tool/image/image_tool.h"

#include "common/log/console.h"
#include "common/log/llog.h"
#include "tool/file/file_tool_ex.h"
#include "tool/file/whole_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>

namespace ImageTool {

namespace {

// The allocation limit of Qt's readers, in MiB: a 30000 × 30000 picture needs 3.4 GiB.
constexpr int kAllocationLimitMB = 512;

// The default quality of -1 leaves the choice to the format's writer. A writer that reports
// success but produces no bytes counts as a failure too.
std::optional<QByteArray> encode(const QImage& image, const char* format, int quality = -1)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image) || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

struct FileBytes {
    QByteArray bytes;
    QString error;
};

// Success is an empty `error`, which is what the callers test. Only the too-large case gets its
// own wording; other failures keep the text of the file reader.
FileBytes readBounded(const QString& path)
{
    const FileToolEX::ReadResult file = FileToolEX::readRegularFile(path, kMaxFileBytes);
    if (file.failure == FileToolEX::ReadResult::Failure::tooLarge)
        return {{}, QStringLiteral("Picture file too large: ") + path};
    return {file.bytes, file.error};
}

} // namespace

QImage decodeImage(const QByteArray& bytes, int maxSide)
{
    if (bytes.isEmpty())
        return {};
    // This limit is a static setting of QImageReader, so it applies to other readers in the
    // process as well. At 4 bytes a pixel, kMaxPixels needs about 381 MiB and fits; a deeper
    // format can hit this limit first, and read() then returns a null image.
    QImageReader::setAllocationLimit(kAllocationLimitMB);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Widened to qint64 before multiplying, because two int sides can overflow. A format that does
    // not tell its size in advance skips this check and is held by the allocation limit alone.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels) {
        consoleLine(QStringLiteral("Picture too large: %1 x %2").arg(size.width()).arg(size.height()));
        return {};
    }
    // The box is square, so it does not matter whether the orientation tag swaps the sides later.
    // A thin picture would lose its short side: 10000 x 10 with maxSide 100 scales to 100 x 0, and
    // expandedTo makes it 100 x 1.
    if (maxSide > 0 && size.isValid() && std::max(size.width(), size.height()) > maxSide)
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

std::optional<QByteArray> widget2Png(const ViewCapture& capture, const std::optional<QRectF>& cropRect, double pixelRatio)
{
    const QImage picture = capture ? capture(pixelRatio) : QImage();
    if (picture.isNull()) {
        consoleLine(QStringLiteral("widget 转图片错误 : the view could not be captured"));
        return std::nullopt;
    }
    consoleLine(QStringLiteral("logical size: %1 x %2, picture: %3 x %4")
                    .arg(picture.width() / pixelRatio)
                    .arg(picture.height() / pixelRatio)
                    .arg(picture.width())
                    .arg(picture.height()));
    std::optional<QByteArray> png = encode(picture, "png");
    if (!png) {
        consoleLine(QStringLiteral("widget 转图片错误 : PNG encoding failed"));
        return std::nullopt;
    }
    if (cropRect) {
        // The crop is given in logical pixels but the capture has pixelRatio times as many: a
        // width of 10 at ratio 2 cuts 20 picture pixels. When the cut fails, `png` still holds the
        // whole capture and that is returned.
        const QRectF scaled(cropRect->x() * pixelRatio, cropRect->y() * pixelRatio, cropRect->width() * pixelRatio,
                            cropRect->height() * pixelRatio);
        if (std::optional<QByteArray> cropped = cropImage(*png, scaled))
            png = std::move(cropped);
    }
    llogT().t(QStringLiteral("裁剪完成"));
    return png;
}

std::optional<QByteArray> cropImage(const QByteArray& imageBytes, const QRectF& cropRect,
                                    const std::optional<QColor>& bgColor, double cornerRadius)
{
    if (imageBytes.isEmpty()) {
        consoleLine(QStringLiteral("Image cropping error: imageBytes cannot be empty"));
        return std::nullopt;
    }
    // Written as a negated comparison so that a NaN side is refused along with zero and negative
    // ones.
    if (!(cropRect.width() > 0) || !(cropRect.height() > 0)) {
        consoleLine(QStringLiteral("Image cropping error: cropRect dimensions must be positive"));
        return std::nullopt;
    }
    const QImage source = decodeImage(imageBytes);
    if (source.isNull()) {
        consoleLine(QStringLiteral("Image cropping error: the picture cannot be decoded"));
        return std::nullopt;
    }
    // Fractions are dropped, so a width of 0.5 passes the check above, becomes 0 here and is
    // refused below.
    const QSize size(int(cropRect.width()), int(cropRect.height()));
    if (size.isEmpty() || qint64(size.width()) * size.height() > kMaxPixels) {
        consoleLine(QStringLiteral("Image cropping error: cropRect too small or too large"));
        return std::nullopt;
    }
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    // A cut keeps the resolution its pixels came with: a label captured at the printer's dots
    // still opens at its own size.
    canvas.setDotsPerMeterX(source.dotsPerMeterX());
    canvas.setDotsPerMeterY(source.dotsPerMeterY());
    canvas.fill(Qt::transparent);
    {
        // The block ends the painter before the canvas is encoded.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Keeps the fraction that the canvas dropped, so source and target rectangles are equally
        // large and the picture is not rescaled: a 20.7 wide cut is drawn 1:1 and the last 0.7
        // falls off the 20 pixel canvas.
        const QRectF bounds(0, 0, cropRect.width(), cropRect.height());
        if (cornerRadius > 0) {
            QPainterPath rounded;
            // The clip has to be set before the fill and the drawing, so that both are cut and the
            // corners stay transparent.
            rounded.addRoundedRect(bounds, cornerRadius, cornerRadius);
            painter.setClipPath(rounded);
        }
        if (bgColor) {
            QColor opaque = *bgColor;
            opaque.setAlpha(255);
            painter.fillRect(bounds, opaque);
        }
        painter.drawImage(bounds, source, cropRect);
    }
    std::optional<QByteArray> png = encode(canvas, "png");
    if (!png)
        consoleLine(QStringLiteral("Image cropping error: PNG encoding failed"));
    return png;
}

std::optional<QByteArray> rotateImage(const QByteArray& imageBytes, bool clockwise, double angle)
{
    const QImage source = decodeImage(imageBytes);
    if (source.isNull())
        return std::nullopt;
    // The cast drops any fraction, so 90.9 turns by 90; counter-clockwise becomes a negative
    // angle.
    const int degrees = int(angle) * (clockwise ? 1 : -1);
    // Quarter turns, negative ones included (-270 % 90 is 0), only move pixels and need no
    // smoothing. Other angles leave empty corners, hence the conversion to a format with alpha
    // first.
    const QImage turned =
        degrees % 90 == 0 ? source.transformed(QTransform().rotate(degrees))
                          : source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                .transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    return encode(turned, "png");
}

ImageSizeResult getImageSize(const QString& path, const std::optional<QByteArray>& data)
{
    // Having nothing to measure is no error: the size is zero and ok() stays true.
    if (path.isEmpty() && !data)
        return {QSize(0, 0), {}};
    QByteArray bytes;
    // Given data wins even when it is empty; the path is then not read.
    if (data) {
        bytes = *data;
    } else {
        FileBytes file = readBounded(path);
        if (!file.error.isEmpty())
            return {QSize(0, 0), file.error};
        bytes = std::move(file.bytes);
    }
    // The zero size for bytes that are no picture, never QSize()'s -1 × -1.
    const QImage image = decodeImage(bytes);
    return {image.isNull() ? QSize(0, 0) : image.size(), {}};
}

ImageToolData openImageGetData(const FilePicker& filePicker)
{
    // An empty picker function counts as a cancelled dialog.
    const std::optional<PickedFile> picked = filePicker ? filePicker() : std::nullopt;
    ImageToolData data;
    if (!picked) {
        data.isCancelled = true;
        return data;
    }
    data.path = picked->path;
    data.fileName = picked->fileName;
    // Decimal megabytes, unlike the MiB threshold in compressImage: 1,572,864 bytes show as about
    // 1.57 here and are exactly 1.5 there.
    data.fileSizeMB = double(QFileInfo(picked->path).size()) / 1000 / 1000;
    if (!data.path.isEmpty()) {
        FileBytes file = readBounded(data.path);
        if (file.error.isEmpty()) {
            // Measures the bytes just read, so the size and the stored bytes come from the same
            // read of the file.
            const ImageSizeResult size = getImageSize(QString(), file.bytes);
            data.width = size.size.width();
            data.height = size.size.height();
            data.bytes = std::move(file.bytes);
        }
    }
    return data;
}

std::optional<QByteArray> encodeCompressed(const QImage& image, const QList<QByteArray>& formats, int quality)
{
    for (const QByteArray& format : formats) {
        if (!QImageWriter::supportedImageFormats().contains(format))
            continue;
        // JPEG has no transparency: flatten onto white rather than black.
        QImage prepared = image;
        // Only the spelling "jpeg" is flattened, so callers must pass that name and not "jpg".
        if (format == "jpeg" && image.hasAlphaChannel()) {
            prepared = QImage(image.size(), QImage::Format_RGB32);
            // A new QImage does not take over the resolution of the old one, so it is copied by
            // hand.
            prepared.setDotsPerMeterX(image.dotsPerMeterX());
            prepared.setDotsPerMeterY(image.dotsPerMeterY());
            prepared.fill(Qt::white);
            QPainter(&prepared).drawImage(0, 0, image);
        }
        // A format that is listed but fails to encode falls through to the next one.
        if (std::optional<QByteArray> bytes = encode(prepared, format.constData(), quality))
            return bytes;
    }
    return std::nullopt;
}

CompressResult compressImage(const ImageToolData& data)
{
    // Starts as a copy of the record, so the early returns below hand it back with only
    // isCancelled cleared.
    CompressResult result{data, {}};
    result.data.isCancelled = false;
    if (data.path.isEmpty())
        return result;
    FileBytes file = readBounded(data.path);
    if (!file.error.isEmpty())
        return {result.data, file.error};
    if (double(file.bytes.size()) / 1024 / 1024 <= kCompressAboveMiB)
        return result;

    llogT().d(QStringLiteral("开始  压缩"), QStringLiteral("压缩"));
    const QImage image = decodeImage(file.bytes);
    const std::optional<QByteArray> compressed =
        image.isNull() ? std::nullopt : encodeCompressed(image, {"webp", "jpeg"}, kCompressQuality);
    llogT().d(QStringLiteral("结束  压缩"), QStringLiteral("压缩"));
    if (!compressed)
        return {result.data, QStringLiteral("The picture cannot be compressed: ") + data.path};
    result.data.bytes = *compressed;

    // Asks the incoming record, since result.data.bytes has just been filled and would never be
    // empty here. If the write fails, the old file stays and the error is returned along with the
    // compressed bytes.
    if (!data.bytes) {
        if (const std::optional<WholeFile::WriteError> error = WholeFile::write(data.path, *compressed))
            return {result.data, error->text()};
    }
    return result;
}

std::optional<QByteArray> compressImageSize(const QString& path)
{
    const FileBytes file = readBounded(path);
    const QImage image = file.error.isEmpty() ? decodeImage(file.bytes) : QImage();
    if (image.isNull()) {
        consoleLine(QStringLiteral("Failed to decode image"));
        return std::nullopt;
    }
    const double w = image.width();
    const double h = image.height();
    // The doubles keep the ratio exact: 600 x 400 gives 1.5 and so 300 x 200, and a smaller 150 x
    // 100 is enlarged to the same size. A very thin picture ends with an empty side, as 1000 x 3
    // gives 300 x 0, and yields nothing.
    const QSize size = w > h ? QSize(300, int(300 / (w / h))) : QSize(int(300 / (h / w)), 300);
    if (size.isEmpty())
        return std::nullopt;
    // On white where the picture is clear: JPEG keeps no transparency, and an encoder left to it
    // turns clear pixels black.
    return encodeCompressed(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), {"jpeg"}, 100);
}

} // namespace ImageTool
