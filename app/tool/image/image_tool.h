#pragma once
// Picture operations shared by the screens: capture as PNG, crop, rotate, measure, pick,
// shrink large files and make the avatar JPEG. Decoding is bounded so that a hostile
// picture fails cleanly instead of exhausting memory.
#include "tool/image/image_tool_data.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace ImageTool {

// Pictures larger than this are refused before decoding.
inline constexpr qint64 kMaxPixels = 100'000'000;
inline constexpr qint64 kMaxFileBytes = 256LL << 20;
// Files above this size (in MiB) are compressed.
inline constexpr double kCompressAboveMiB = 1.5;
inline constexpr int kCompressQuality = 60;

// Decodes the first frame as it is shown: turned and mirrored as its orientation tag says
// (a phone photo stored on its side comes upright), so that its size, its drawing and a cut
// of it all see one picture. Null when the bytes are no picture or too large. With maxSide, a
// picture whose longer side is longer is decoded scaled down to it, keeping its proportions.
QImage decodeImage(const QByteArray& bytes, int maxSide = 0);

// Renders a view at a pixel ratio; a null picture when it cannot.
using ViewCapture = std::function<QImage(double pixelRatio)>;
// The one capture of a view as PNG, cropped to `cropRect` (logical pixels) when given: the print
// road's labels at the printer's exact dots, and the exported label.
std::optional<QByteArray> widget2Png(const ViewCapture& capture, const std::optional<QRectF>& cropRect = {},
                                     double pixelRatio = 1);

// PNG of the cut-out (picture pixels), optionally on a background and with rounded corners; it
// states the resolution of the source.
std::optional<QByteArray> cropImage(const QByteArray& imageBytes, const QRectF& cropRect,
                                    const std::optional<QColor>& bgColor = {}, double cornerRadius = 0);
// PNG of the picture turned by the whole degrees of `angle`, clockwise unless told otherwise.
// The print road's one turn (PrintPageFormat::turnForPrint) of a captured label to its feed direction.
std::optional<QByteArray> rotateImage(const QByteArray& imageBytes, bool clockwise, double angle);

struct ImageSizeResult {
    QSize size{0, 0};  // zero when nothing was given or it cannot be decoded
    QString error;  // set when the file cannot be read
    bool ok() const { return error.isEmpty(); }
};
// The pixel size, as shown, of `data` when given, else of the file at `path`.
ImageSizeResult getImageSize(const QString& path, const std::optional<QByteArray>& data = {});

struct PickedFile {
    QString path;
    QString fileName;
};
// The platform's open-file dialog for one jpg/png/jpeg file; nothing when cancelled.
using FilePicker = std::function<std::optional<PickedFile>()>;
ImageToolData openImageGetData(const FilePicker& filePicker);

struct CompressResult {
    ImageToolData data;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
// Compresses the file at data.path when it is larger than 1.5 MiB (WebP, JPEG when WebP cannot
// be written, quality 60). A record that came without bytes names a working file, which is
// replaced by the result; a record with bytes leaves its file untouched.
CompressResult compressImage(const ImageToolData& data);
// The picture encoded in the first of `formats` that can be written, at its own resolution; JPEG
// flattened onto white.
std::optional<QByteArray> encodeCompressed(const QImage& image, const QList<QByteArray>& formats, int quality);

// JPEG (quality 100) of the picture scaled so that its larger side is 300 pixels.
std::optional<QByteArray> compressImageSize(const QString& path);

} // namespace ImageTool
