/*
 * Draws labels as Code 128 pictures of the thing asked for, notes each request, and reads such a
 * barcode back through ZXing.
 */
#include "serial_code_renderer.h"

#include "tool/barcode/barcode_generator.h"

#include <QPainter>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

QImage SerialCodeRenderer::renderLabel(int serialIndex, int dataRow)
{
    // Noted before failToDraw is looked at, so a failed drawing counts as a call too.
    labelCalls.append({serialIndex, dataRow});
    return failToDraw ? QImage() : draw(QString::number(serialIndex));
}

QImage SerialCodeRenderer::renderPlain()
{
    ++plainCalls;
    return failToDraw ? QImage() : draw(QStringLiteral("PLAIN"));
}

QImage SerialCodeRenderer::renderCover()
{
    ++coverCalls;
    return draw(QStringLiteral("COVER"));
}

QImage SerialCodeRenderer::draw(const QString& content) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const BarcodeModules bars = BarcodeGenerator(BarcodeEncodingType::code128).encode(content);
    QPainter p(&image);
    const int module = 2;
    // Centres the bars: 100 modules of 2 dots on 400 dots would start at (400 - 200) / 2 = 100.
    const int x0 = (size.width() - int(bars.modules.size()) * module) / 2;
    for (size_t i = 0; i < bars.modules.size(); ++i) {
        if (bars.modules[i])
            p.fillRect(x0 + int(i) * module, 30, module, size.height() - 60, Qt::black);
    }
    return image;
}

QString decodeBarcode(const QImage& image)
{
    // Lum means one byte per pixel. The view only points at these pixels, so grey must live until
    // the read is over.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryRotate(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}
