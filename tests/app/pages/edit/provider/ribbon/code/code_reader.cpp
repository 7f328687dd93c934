#include "code/code_reader.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QPainter>

namespace CodeReader {

namespace {

QImage onWhite(const QImage& picture)
{
    const int quiet = 40;
    QImage page(picture.width() + 2 * quiet, picture.height() + 2 * quiet, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(quiet, quiet, picture);
    painter.end();
    return page.convertToFormat(QImage::Format_Grayscale8);
}

ZXing::ImageView viewOf(const QImage& grey)
{
    return ZXing::ImageView(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                            int(grey.bytesPerLine()));
}

} // namespace

std::string read(const QImage& picture, bool codabarGuards)
{
    const QImage grey = onWhite(picture);
    const ZXing::Result result
        = ZXing::ReadBarcode(viewOf(grey), ZXing::DecodeHints().setTryHarder(true).setReturnCodabarStartEnd(codabarGuards));
    return result.isValid() ? result.text() : std::string("<unreadable>");
}

} // namespace CodeReader
