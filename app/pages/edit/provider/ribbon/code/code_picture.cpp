/*
 * Draws encoded content as black modules on a transparent image. barcode() and qrcode() take the
 * same path: check the size, encode, then fill one rectangle per dark module with its sides taken
 * from edge(). Each refusal returns early with a null image and its reason, so ok() tells whether
 * there is a picture.
 */
#include "pages/edit/provider/ribbon/code/code_picture.h"

#include "l10n/localize.h"
#include "tool/barcode/barcode_generator.h"
#include "tool/barcode/barcode_tool.h"
#include "tool/barcode/qrcode_generator.h"

#include <QPainter>

#include <cmath>

namespace CodePicture {

namespace {

// Pictures beyond this many pixels are refused rather than allocated.
constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

QString sizeError(const QSize& size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return Localize().codeWhyPictureEmpty(size.width(), size.height());
    // Widened to 64 bits before multiplying, since a product such as 65536 × 65536 does not fit in
    // an int.
    if (qint64(size.width()) * size.height() > kMaxPixels)
        return Localize().codeWhyPictureTooLarge(size.width(), size.height());
    return {};
}

QImage transparent(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so it must be filled before anything is painted.
    image.fill(Qt::transparent);
    return image;
}

// The edge of cell i of n cells over `length` pixels, on whole pixels.
int edge(int i, int n, int length)
{
    // Neighbouring cells share an edge computed from the same i, so they meet without gap or
    // overlap: 3 cells over 10 pixels have edges 0, 3, 6 and 10, giving widths 3, 3 and 4.
    return int(std::floor(double(i) * length / n));
}

} // namespace

Picture barcode(BarcodeEncodingType symbology, const QString& content, const QSize& size)
{
    if (const QString error = sizeError(size); !error.isEmpty())
        return {{}, error};
    // The filter's result, not the raw content, is what gets encoded; an empty result counts as a
    // refusal.
    const QString fitted = BarcodeTool::validContentFliter(symbology, content);
    if (fitted.isEmpty())
        return {{}, Localize().codeWhyCannotEncode(RibbonEnum::text(symbology), content)};
    const BarcodeModules bars = BarcodeGenerator(symbology).encode(fitted);
    if (!bars.ok())
        return {{}, bars.error};
    if (bars.modules.empty())
        return {{}, Localize().codeWhyDrewNothing()};
    QImage image = transparent(size);
    QPainter painter(&image);
    const int n = int(bars.modules.size());
    for (int i = 0; i < n; ++i) {
        if (!bars.modules[size_t(i)])
            continue;
        const int x0 = edge(i, n, size.width());
        const int x1 = edge(i + 1, n, size.width());
        painter.fillRect(QRect(x0, 0, x1 - x0, size.height()), QColor(0xFF000000));
    }
    // Painting ends before the image is copied into the result, since copying a QImage that is
    // still being painted on makes a deep copy.
    painter.end();
    return {image, {}};
}

Picture qrcode(QrcodeEncodingType symbology, const QString& content, const QSize& size)
{
    if (const QString error = sizeError(size); !error.isEmpty())
        return {{}, error};
    const QrcodeModules grid = QrcodeGenerator::encode(symbology, content);
    if (!grid.ok())
        return {{}, grid.error};
    QImage image = transparent(size);
    QPainter painter(&image);
    for (int y = 0; y < grid.height; ++y) {
        const int y0 = edge(y, grid.height, size.height());
        const int y1 = edge(y + 1, grid.height, size.height());
        for (int x = 0; x < grid.width; ++x) {
            if (!grid.at(x, y))
                continue;
            const int x0 = edge(x, grid.width, size.width());
            const int x1 = edge(x + 1, grid.width, size.width());
            painter.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), QColor(0xFF000000));
        }
    }
    painter.end();
    return {image, {}};
}

} // namespace CodePicture
