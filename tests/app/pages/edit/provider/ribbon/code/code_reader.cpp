#include "code/code_reader.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QPainter>

namespace CodeReader {

std::string read(const QImage& picture)
{
    const int quiet = 40;
    QImage page(picture.width() + 2 * quiet, picture.height() + 2 * quiet, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(quiet, quiet, picture);
    painter.end();
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, ZXing::DecodeHints().setTryHarder(true).setReturnCodabarStartEnd(true));
    return result.isValid() ? result.text() : std::string("<unreadable>");
}

} // namespace CodeReader
