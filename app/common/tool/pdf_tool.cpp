#include "common/tool/pdf_tool.h"

#include "common/tool/pdf_image_data.h"

#include "common/tool/print_dots.h"

#include <QRectF>

#include <optional>

#include <cmath>
#include <vector>

namespace {

// Larger pictures are refused rather than exhausting memory.
constexpr qint64 kMaxPixels = 100'000'000;

// A PDF number: fixed point, trailing zeros dropped.
QByteArray num(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 4);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

// The image rectangle on the page: centred in the area inside the margins, scaled to fit.
QRectF containRect(const PdfPageFormat& format, QSize imageSize)
{
    const double areaW = format.width - format.marginLeft - format.marginRight;
    const double areaH = format.height - format.marginTop - format.marginBottom;
    const double scale = std::min(areaW / imageSize.width(), areaH / imageSize.height());
    const double w = imageSize.width() * scale;
    const double h = imageSize.height() * scale;
    // PDF y runs upwards from the bottom edge.
    return QRectF(format.marginLeft + (areaW - w) / 2, format.marginBottom + (areaH - h) / 2, w, h);
}

// Inset of a one-to-one picture on each side, in dots: a rasteriser that paints every pixel an
// image touches would widen a picture whose edges lie on dot boundaries by a dot and resample
// it, and one that paints the pixels whose centres lie inside still paints every dot.
constexpr double kDotInset = 0.125;

// A picture of exactly the page's dots is laid on them one to one from the page's top left, so
// every printer dot is one of its pixels; centring it would shift it by a fraction of a dot.
std::optional<QRectF> oneToOneRect(const PdfPageFormat& format, QSize imageSize, double dpi)
{
    const double areaW = format.width - format.marginLeft - format.marginRight;
    const double areaH = format.height - format.marginTop - format.marginBottom;
    const PrintDots page = PrintDots::of({areaW / PdfPageFormat::kPointsPerMm, areaH / PdfPageFormat::kPointsPerMm}, dpi);
    if (page.isNull() || imageSize != page.dots)
        return std::nullopt;
    const double dot = 72.0 / dpi;
    const double w = (imageSize.width() - 2 * kDotInset) * dot;
    const double h = (imageSize.height() - 2 * kDotInset) * dot;
    // PDF y runs upwards from the bottom edge.
    return QRectF(format.marginLeft + kDotInset * dot, format.height - format.marginTop - kDotInset * dot - h, w, h);
}

class PdfDocument {
public:
    PdfDocument() { m_out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }

    int reserve() { m_offsets.push_back(-1); return int(m_offsets.size()); }

    void object(int id, const QByteArray& body)
    {
        m_offsets[id - 1] = m_out.size();
        m_out += QByteArray::number(id) + " 0 obj\n" + body + "\nendobj\n";
    }
    void stream(int id, const QByteArray& dict, const QByteArray& data)
    {
        m_offsets[id - 1] = m_out.size();
        m_out += QByteArray::number(id) + " 0 obj\n<<" + dict + "/Length " + QByteArray::number(data.size())
            + ">>\nstream\n";
        m_out += data;
        m_out += "\nendstream\nendobj\n";
    }
    QByteArray finish(int rootId)
    {
        const qsizetype xref = m_out.size();
        m_out += "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size()) + 1) + "\n0000000000 65535 f \n";
        for (qsizetype offset : m_offsets)
            m_out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        m_out += "trailer\n<</Size " + QByteArray::number(qsizetype(m_offsets.size()) + 1) + "/Root "
            + QByteArray::number(rootId) + " 0 R>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return std::move(m_out);
    }

private:
    QByteArray m_out;
    std::vector<qsizetype> m_offsets;
};

QString checkInputs(const PdfPageFormat& format, const QList<QImage>& images, double dpi)
{
    const double areaW = format.width - format.marginLeft - format.marginRight;
    const double areaH = format.height - format.marginTop - format.marginBottom;
    if (!std::isfinite(areaW) || !std::isfinite(areaH) || areaW <= 0 || areaH <= 0)
        return QStringLiteral("the page has no room inside its margins");
    if (!std::isfinite(dpi) || dpi <= 0)
        return QStringLiteral("the resolution must be a positive number of dots per inch");
    if (images.isEmpty())
        return QStringLiteral("no image to put on a page");
    const PrintDots page = PrintDots::of({areaW / PdfPageFormat::kPointsPerMm, areaH / PdfPageFormat::kPointsPerMm}, dpi);
    for (const QImage& image : images) {
        if (image.isNull())
            return QStringLiteral("an image is empty");
        if (qint64(image.width()) * image.height() > kMaxPixels)
            return QStringLiteral("an image is too large");
        // Shrinking a picture to the page's dots would drop whole rows of them: a code laid on
        // one dot a module loses bars.
        if (image.width() > page.dots.width() || image.height() > page.dots.height())
            return QStringLiteral("a picture of %1 x %2 dots is larger than the page's %3 x %4 dots at %5 dpi")
                .arg(image.width())
                .arg(image.height())
                .arg(page.dots.width())
                .arg(page.dots.height())
                .arg(dpi);
    }
    return {};
}

} // namespace

namespace PdfTool {

PdfResult imageToPDFList(const PdfPageFormat& format, const QList<QImage>& images, double dpi)
{
    if (QString problem = checkInputs(format, images, dpi); !problem.isEmpty())
        return {{}, problem};

    PdfDocument doc;
    const int catalog = doc.reserve();
    const int pages = doc.reserve();
    QByteArray kids;
    const QByteArray mediaBox = "[0 0 " + num(format.width) + " " + num(format.height) + "]";
    for (const QImage& image : images) {
        const QRectF placed = oneToOneRect(format, image.size(), dpi).value_or(containRect(format, image.size()));
        const PdfImageData data = PdfImageDataEX::encode(image);
        if (data.deflated.isEmpty())
            return {{}, QStringLiteral("an image could not be compressed")};
        const int page = doc.reserve();
        const int content = doc.reserve();
        const int xobject = doc.reserve();
        doc.stream(xobject,
                   "/Type/XObject/Subtype/Image/Width " + QByteArray::number(data.width) + "/Height "
                       + QByteArray::number(data.height) + "/ColorSpace/" + data.colorSpace + "/BitsPerComponent "
                       + QByteArray::number(data.bitsPerComponent) + "/Filter/FlateDecode",
                   data.deflated);
        doc.stream(content, {},
                   "q " + num(placed.width()) + " 0 0 " + num(placed.height()) + " " + num(placed.x()) + " "
                       + num(placed.y()) + " cm /Im0 Do Q");
        doc.object(page, "<</Type/Page/Parent " + QByteArray::number(pages) + " 0 R/MediaBox " + mediaBox
                             + "/Resources<</XObject<</Im0 " + QByteArray::number(xobject) + " 0 R>>>>/Contents "
                             + QByteArray::number(content) + " 0 R>>");
        kids += QByteArray::number(page) + " 0 R ";
    }
    kids.chop(1);
    doc.object(pages, "<</Type/Pages/Kids[" + kids + "]/Count " + QByteArray::number(images.size()) + ">>");
    doc.object(catalog, "<</Type/Catalog/Pages " + QByteArray::number(pages) + " 0 R>>");
    return {doc.finish(catalog), {}};
}

PdfResult imageToPDF(const PdfPageFormat& format, const QImage& image)
{
    return imageToPDFList(format, {image}, 720);
}

} // namespace PdfTool
