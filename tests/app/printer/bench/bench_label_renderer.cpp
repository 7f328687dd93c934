/*
 * Draws a label template into a 203 dpi bitmap and builds a fixed sample template to draw. The
 * constructor unpacks the template's JSON once into typed elements, and renderLabel then paints
 * that list for each requested serial number without changing it. Elements are painted in stored
 * order, so a later one covers an earlier one where they overlap. The sample goes the opposite
 * way, from typed elements through wrappers to JSON, using the same transform tool.
 */
#include "bench_label_renderer.h"

#include "pages/edit/models/base/template_model_ex.h"
#include "pages/edit/models/model_transform_tool.h"
#include "tool/barcode/barcode_generator.h"

#include <QPainter>

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace {

// 25.4 mm make an inch, so this is about 7.99 dots per mm: a box 28 mm wide covers about 224 dots.
constexpr double kDotsPerMm = 203 / 25.4;

QRectF dots(double x, double y, double w, double h)
{
    return QRectF(x * kDotsPerMm, y * kDotsPerMm, w * kDotsPerMm, h * kDotsPerMm);
}

void drawText(QPainter& p, const QRectF& box, const QString& text, double fontSizeMm)
{
    // The pixel size is cut down to a whole number: 3.5 mm gives 27.97 and so 27. The lower bound
    // of 1 is there because Qt accepts only pixel sizes above zero.
    QFont font;
    font.setPixelSize(std::max(1, int(fontSizeMm * kDotsPerMm)));
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace

BenchLabelRenderer::BenchLabelRenderer(const TemplateModel& label)
    : m_label(label)
{
    // If the ribbon data cannot be unpacked, the element list stays empty and renderLabel gives a
    // plain white image.
    const auto wrappers = ribbonTransformTool().getRibbonDataToModel(label.ribbonData);
    if (!wrappers)
        return;
    for (const EditRibbonBaseModel& wrapper : *wrappers) {
        const auto model = EditRibbonBaseModelEX::getRibbonModel(wrapper);
        if (model && *model)
            m_elements.append(**model);
    }
}

bool BenchLabelRenderer::numbered() const
{
    for (const RibbonModel& element : m_elements)
        if (std::holds_alternative<SerialRibbonModel>(element))
            return true;
    return false;
}

QImage BenchLabelRenderer::renderLabel(int serialIndex, int)
{
    const QSizeF size = TemplateModelEX::getLabelSize(m_label);
    QImage image(size.toSize(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill has to come before any drawing.
    image.fill(Qt::white);
    QPainter p(&image);
    for (const RibbonModel& element : m_elements) {
        if (const auto* text = std::get_if<TextRibbonModel>(&element)) {
            drawText(p, dots(text->x, text->y, text->width, text->height), text->content, text->fontSize);
        } else if (const auto* serial = std::get_if<SerialRibbonModel>(&element)) {
            // The index is set on a copy, so the stored element keeps its own and labels can be
            // rendered in any order.
            SerialRibbonModel numbered = *serial;
            numbered.index = serialIndex;
            drawText(p, dots(serial->x, serial->y, serial->width, serial->height), SerialRibbonModelEX::getShowText(numbered),
                     serial->fontSize);
        } else if (const auto* code = std::get_if<BarcodeRibbonModel>(&element)) {
            const BarcodeModules bars = BarcodeGenerator(BarcodeEncodingType(code->encondingType)).encode(code->content);
            const QRectF box = dots(code->x, code->y, code->width, code->height);
            // The bars share the full box width: 100 modules across 224 dots would be 2.24 dots
            // each. The lower bound of 1 avoids dividing by zero when the encoder returns no
            // modules.
            const double module = box.width() / std::max<size_t>(1, bars.modules.size());
            for (size_t i = 0; i < bars.modules.size(); ++i)
                if (bars.modules[i])
                    p.fillRect(QRectF(box.x() + i * module, box.y(), module, box.height()), Qt::black);
        } else if (const auto* qr = std::get_if<QrRibbonModel>(&element)) {
            const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).encode(qr->content.toStdString(), 0, 0);
            const QRectF box = dots(qr->x, qr->y, qr->width, qr->height);
            // The shorter side sets the module size, which keeps the modules square; in an oblong
            // box the code sits at the top left.
            const double module = std::min(box.width(), box.height()) / std::max(1, matrix.width());
            for (int y = 0; y < matrix.height(); ++y)
                for (int x = 0; x < matrix.width(); ++x)
                    if (matrix.get(x, y))
                        p.fillRect(QRectF(box.x() + x * module, box.y() + y * module, module, module), Qt::black);
        }
    }
    return image;
}

TemplateModel benchSampleLabel()
{
    TemplateModel label = makeTemplateModel(QStringLiteral("Bench"));
    TextRibbonModel text;
    text.x = 2; text.y = 1; text.width = 46; text.height = 5; text.fontSize = 3.5;
    text.content = QStringLiteral("Shelf A-12 Spare parts");
    BarcodeRibbonModel code;
    code.x = 2; code.y = 7; code.width = 28; code.height = 12;
    code.encondingType = int(BarcodeEncodingType::code128);
    code.content = QStringLiteral("QV-0012345");
    QrRibbonModel qr;
    qr.x = 32; qr.y = 7; qr.width = 16; qr.height = 16;
    qr.encodingType = int(QrcodeEncodingType::qrcode);
    qr.content = QStringLiteral("https://example.invalid/item/12345");
    SerialRibbonModel serial;
    serial.x = 2; serial.y = 21; serial.width = 28; serial.height = 6; serial.fontSize = 4;
    serial.prefix = QStringLiteral("No. "); serial.startValue = QStringLiteral("0001"); serial.incrementValue = 1;
    QList<EditRibbonBaseModel> wrappers;
    for (const RibbonModel& m : QList<RibbonModel>{text, code, qr, serial})
        wrappers.append(ribbonTransformTool().getRibbonBaseModel(m));
    // Positions 0 to 3 follow the list order and must be set before the wrappers are turned into
    // JSON, since the label stores only that result.
    for (int i = 0; i < wrappers.size(); ++i)
        wrappers[i].position = i;
    label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
    return label;
}
