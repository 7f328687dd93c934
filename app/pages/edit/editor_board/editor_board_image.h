#pragma once
// Adding a picked picture as an image element: the copy kept in the label's folder and the
// element's frame from the picture's size.
#include <QSizeF>
#include <QString>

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

} // namespace EditorBoardImage
