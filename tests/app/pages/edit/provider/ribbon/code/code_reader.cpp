#include "code/code_reader.h"

// Before the drawing library, whose error macros bear the names of zbar's error classes.
#include <zbar.h>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTransform>

#include <algorithm>
#include <memory>
#include <set>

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

std::string readWithZbar(const QImage& picture)
{
    return readWithZbarOnly(picture, {});
}

std::string readWithZbarOnly(const QImage& picture, const QStringList& symbologies)
{
    using namespace zbar;
    const QImage grey = onWhite(picture);
    // zbar takes rows without padding.
    QByteArray packed;
    packed.reserve(qsizetype(grey.width()) * grey.height());
    for (int y = 0; y < grey.height(); ++y)
        packed.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    const std::unique_ptr<zbar_image_scanner_t, void (*)(zbar_image_scanner_t*)> scanner(zbar_image_scanner_create(),
                                                                                         zbar_image_scanner_destroy);
    zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, symbologies.isEmpty() ? 1 : 0);
    for (const QString& symbology : symbologies)
        zbar_image_scanner_parse_config(scanner.get(), (symbology + QStringLiteral(".enable")).toLatin1().constData());
    const std::unique_ptr<zbar_image_t, void (*)(zbar_image_t*)> image(zbar_image_create(), zbar_image_destroy);
    zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image.get(), unsigned(grey.width()), unsigned(grey.height()));
    zbar_image_set_data(image.get(), packed.constData(), unsigned(packed.size()), nullptr);
    if (zbar_scan_image(scanner.get(), image.get()) <= 0)
        return "<unreadable>";
    std::set<std::string> seen;
    std::string text;
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image.get()); symbol; symbol = zbar_symbol_next(symbol)) {
        const std::string data(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
        if (seen.insert(data).second)
            text += (text.empty() ? "" : " | ") + data;
    }
    return text;
}

std::string readWithDmtx(const QImage& picture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("code.png"));
    // dmtxread does not find some symbols eight modules high lying across, its own writer's
    // among them, at many module sizes and places, and reads them turned a quarter: a second
    // look, as a scanner is turned. A turn keeps every module and the symbol's handedness, so
    // a misprinted symbol stays unread.
    for (const int turn : {0, 90}) {
        if (!onWhite(picture).transformed(QTransform().rotate(turn)).save(path))
            return "<unreadable>";
        QProcess dmtxread;
        // The first symbol only, given up after 20 s.
        dmtxread.start(QStringLiteral("dmtxread"), {QStringLiteral("-N1"), QStringLiteral("-m20000"), path});
        if (!dmtxread.waitForFinished(30'000))
            return "<unreadable>";
        const QByteArray text = dmtxread.readAllStandardOutput();
        if (dmtxread.exitCode() == 0 && !text.isEmpty())
            return text.toStdString();
    }
    return "<unreadable>";
}

std::string readDotsWithDmtx(const QImage& dots)
{
    const int k = std::clamp(800 / std::max({dots.width(), dots.height(), 1}), 1, 4);
    return readWithDmtx(dots.scaled(dots.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

} // namespace CodeReader
