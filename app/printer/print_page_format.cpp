#include "printer/print_page_format.h"

#include <QTransform>

namespace PrintPageFormat {

PdfPageFormat getPdfPageFormat(const TemplateModel& model)
{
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

std::optional<QImage> turnForPrint(const QImage& captured, qint64 rotation, bool mirror)
{
    const std::optional<int> degrees = turnDegrees(rotation);
    if (!degrees)
        return std::nullopt;
    QImage image = mirror ? captured.mirrored(true, false) : captured;
    if (*degrees == 0)
        return image;
    return image.transformed(QTransform().rotate(*degrees));
}

} // namespace PrintPageFormat
