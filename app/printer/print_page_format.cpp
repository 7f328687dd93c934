/*
 * Picks the page's orientation and turns the captured picture to match it. Both follow the same
 * rotation: 0 and 180 swap the page's sides and take a quarter turn, 90 and 270 keep the sides and
 * take none or a half turn. Changing one mapping without the other would put the picture crosswise
 * on its page.
 */
#include "printer/print_page_format.h"

#include "tool/image/image_tool.h"

#include <QBuffer>
#include <QImage>

namespace PrintPageFormat {

PdfPageFormat getPdfPageFormat(const TemplateModel& model)
{
    // A label 50 wide and 30 high at rotation 0 gets a page 30 wide and 50 high.
    if (model.rotation == 0 || model.rotation == 180)
        return PdfPageFormat::fromMillimetres(model.height, model.width);
    return PdfPageFormat::fromMillimetres(model.width, model.height);
}

std::optional<int> turnDegrees(qint64 rotation)
{
    switch (rotation) {
    case 90: return 0;
    case 0: return 90;
    case 180: return 270;
    case 270: return 180;
    default: return std::nullopt;
    }
}

std::optional<QByteArray> turnForPrint(const QByteArray& capturedPng, qint64 rotation, bool mirror)
{
    // Checked first, so an unknown rotation costs no decoding.
    const std::optional<int> degrees = turnDegrees(rotation);
    if (!degrees)
        return std::nullopt;
    QByteArray png = capturedPng;
    if (mirror) {
        // Kept lossless: a JPEG would grey the edges of every bar.
        const QImage flipped = ImageTool::decodeImage(capturedPng).mirrored(true, false);
        QBuffer buffer(&png);
        png.clear();
        if (flipped.isNull() || !buffer.open(QIODevice::WriteOnly) || !flipped.save(&buffer, "PNG"))
            return std::nullopt;
    }
    switch (*degrees) {
    case 0: return png;
    case 90: return ImageTool::rotateImage(png, true, 90);
    // 270 degrees clockwise is done as one quarter turn the other way, hence the false.
    case 270: return ImageTool::rotateImage(png, false, 90);
    default: return ImageTool::rotateImage(png, false, 180);
    }
}

} // namespace PrintPageFormat
