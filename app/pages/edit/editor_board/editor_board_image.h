#pragma once
// Adding a picked picture as an image element: the copy kept in the label's folder and the
// element's frame from the picture's size.
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class EditAllRibbon;

namespace EditorBoardImage {

inline constexpr double kDefaultHeight = 94.19999999999999;

struct CopyResult {
    QString path;      // the copy in the label's folder
    QSizeF pixelSize;  // the decoded picture's size
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Decodes the file within the image tools' limits and copies it into `folder` named by the
// SHA-256 of its bytes with the extension of the format it decoded as, so that two different
// pictures of one name never replace each other and an element's picture never changes under it.
// A file that is no picture (or too large) gives an error and no copy.
CopyResult copyIntoLabelFolder(const QString& source, const QString& folder);

// The new element's frame in board pixels: 94.2 high with the picture's aspect.
QSizeF defaultFrame(const QSizeF& imageSize);
// After cropping to `ratio` (width / height): the default width or height kept, then kept
// between 40 and 1000 board pixels a side.
QSizeF croppedFrame(const QSizeF& imageSize, double ratio);
// Board pixels to millimetres (÷ 203 × 25.4).
QSizeF toMillimetres(const QSizeF& pixels);

// The crop dialog's answer: the cropped file and its width / height; none: kept uncropped.
struct Cropped {
    QString path;
    double ratio = 0;
};
using CropAnswer = std::function<void(std::optional<Cropped>)>;
// Opens the crop dialog for `copy` within the printable area's size and answers once.
using CropDialog = std::function<void(const QString& copy, const QSizeF& effectiveSize, CropAnswer answer)>;

// Adds a picture as an image element on top of the label: a web address at once at the default
// frame; a local file copied into `folder` first and offered to `crop` (none: kept uncropped).
// A local file that cannot be copied adds nothing.
void newImage(const std::shared_ptr<EditAllRibbon>& list, const QString& path, const QSizeF& imageSize, bool isLocal, const QString& folder,
              const CropDialog& crop);

} // namespace EditorBoardImage
