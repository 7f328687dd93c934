#include "pages/edit/editor_board/editor_board_image.h"

#include "common/extension/size_ex.h"
#include "common/log/llog.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "tool/file/file_tool_ex.h"
#include "tool/file/whole_file.h"
#include "tool/image/image_tool.h"
#include "widget/overlay/app_overlay.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>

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
    const FileToolEX::ReadResult file = FileToolEX::readRegularFile(source, ImageTool::kMaxFileBytes);
    if (file.failure == FileToolEX::ReadResult::Failure::tooLarge)
        return {{}, {}, QStringLiteral("Picture file too large: ") + source};
    if (!file.ok())
        return {{}, {}, file.error};
    const QByteArray& bytes = file.bytes;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader(&buffer).format();
    const QImage image = ImageTool::decodeImage(bytes);
    if (image.isNull())
        return {{}, {}, QStringLiteral("Not a picture: ") + source};
    QString extension = extensionOf(format);
    QByteArray stored = bytes;
    if (extension.isEmpty()) {
        // A kind the label does not keep (SVG, TIFF and the like) is kept as the picture it
        // draws, as replacing a picture does.
        QBuffer png(&stored);
        stored.clear();
        if (!png.open(QIODevice::WriteOnly) || !image.save(&png, "PNG"))
            return {{}, {}, QStringLiteral("Picture not converted: ") + source};
        extension = QStringLiteral(".png");
    }

    if (const std::optional<QString> reason = FileToolEX::makeFolder(folder))
        return {{}, {}, QStringLiteral("Cannot create folder %1: %2").arg(folder, *reason)};
    // Named by its bytes rather than by the picked file's name: two pictures of one name, from
    // two folders, never replace each other in the label's folder.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(stored, QCryptographicHash::Sha256).toHex()) + extension;
    const QString target = QDir(folder).filePath(name);
    // The same name holds the same bytes: the existing copy serves.
    if (!QFile::exists(target)) {
        if (const std::optional<WholeFile::WriteError> error = WholeFile::write(target, stored))
            return {{}, {}, error->text()};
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
    // A crop without a usable aspect (none, zero, negative) keeps the default frame: a side of
    // no length could not be clamped back to a picture one can see or grab.
    if (std::isfinite(ratio) && ratio > 0)
        size = ratio >= 1 ? QSizeF(base.width(), base.width() / ratio) : QSizeF(base.height() * ratio, base.height());
    return SizeEX::checkOutofValue(size, 1000, 40);
}

QSizeF toMillimetres(const QSizeF& pixels)
{
    return {pixels.width() / 203 * 25.4, pixels.height() / 203 * 25.4};
}

namespace {

void addAt(EditAllRibbon& list, const QString& source, const QSizeF& pixels)
{
    const QSizeF mm = toMillimetres(pixels);
    list.addNewRibbon({makeBaseImageModel(source, mm.width(), mm.height())});
}

} // namespace

void newImage(const std::shared_ptr<EditAllRibbon>& list, const QString& path, const QSizeF& imageSize, bool isLocal, const QString& folder,
              const CropDialog& crop)
{
    const QSizeF frame = defaultFrame(imageSize);
    if (!isLocal) {
        addAt(*list, path, frame);
        return;
    }
    const CopyResult copy = copyIntoLabelFolder(path, folder);
    if (!copy.ok()) {
        llog().w(QStringLiteral("Picture not added: ") + copy.error);
        // Said, not left silent: the user picked a picture and would otherwise see nothing happen.
        showToastLocalize(QStringLiteral("TheOperationFailed,pleaseTryAgain"));
        return;
    }
    if (!crop) {
        addAt(*list, copy.path, frame);
        return;
    }
    // The list may be gone (its tab closed) before the dialog answers.
    std::weak_ptr<EditAllRibbon> weakList = list;
    crop(copy.path, list->getEffectivePrintingRect().size(),
         [weakList, imageSize, frame, copied = copy.path](std::optional<Cropped> cropped) {
             const auto target = weakList.lock();
             if (!target)
                 return;
             if (!cropped)
                 addAt(*target, copied, frame);
             else
                 addAt(*target, cropped->path, croppedFrame(imageSize, cropped->ratio));
         });
}

} // namespace EditorBoardImage
