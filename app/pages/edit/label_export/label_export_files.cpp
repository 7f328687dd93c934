#include "pages/edit/label_export/label_export_files.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <cmath>

namespace LabelExportFiles {

namespace {

constexpr double kPointsPerMM = 72.0 / 25.4;
constexpr int kPdfDpi = 720;
// Leaves room for the extension within the 255-byte name limit of common file systems.
constexpr int kMaxNameBytes = 200;

std::optional<QByteArray> encode(const QImage& picture, const char* format, int quality = -1)
{
    if (picture.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format, quality))
        return std::nullopt;
    return bytes;
}

// Qt writes the page box in whole points; put the exact size back in place. The numbers are
// printed with six decimals, so the exact ones fit in the same width (padded with spaces) and
// no object moves.
QByteArray withExactMediaBox(QByteArray pdf, const QSizeF& points)
{
    const QByteArray key("/MediaBox [0 0 ");
    const qsizetype start = pdf.indexOf(key);
    if (start < 0)
        return pdf;
    const qsizetype from = start + key.size();
    const qsizetype end = pdf.indexOf(']', from);
    if (end < 0)
        return pdf;
    const QList<QByteArray> old = pdf.mid(from, end - from).trimmed().split(' ');
    if (old.size() != 2)
        return pdf;
    const QByteArray w = QByteArray::number(points.width(), 'f', 6);
    const QByteArray h = QByteArray::number(points.height(), 'f', 6);
    if (w.size() > old[0].size() || h.size() > old[1].size())
        return pdf;
    const QByteArray exact = QByteArray(old[0].size() - w.size(), ' ') + w + ' '
        + QByteArray(old[1].size() - h.size(), ' ') + h;
    pdf.replace(from, exact.size(), exact);
    return pdf;
}

} // namespace

QImage roundCorners(const QImage& picture, double radius, const std::optional<QColor>& bgColor)
{
    if (picture.isNull())
        return {};
    QImage out(picture.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(QPointF(0, 0), QSizeF(picture.size()));
    if (radius > 0) {
        QPainterPath rounded;
        rounded.addRoundedRect(bounds, radius, radius);
        painter.setClipPath(rounded);
    }
    if (bgColor) {
        QColor opaque = *bgColor;
        opaque.setAlpha(255);
        painter.fillRect(bounds, opaque);
    }
    painter.drawImage(QPointF(0, 0), picture);
    return out;
}

std::optional<QByteArray> toPng(const QImage& picture) { return encode(picture, "PNG"); }

std::optional<QByteArray> toJpeg(const QImage& picture)
{
    if (picture.isNull())
        return std::nullopt;
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(QPointF(0, 0), picture);
    return encode(flat, "JPEG", 95);
}

double pdfPixelRatio(const QSizeF& labelMM) { return labelMM.width() > 100 || labelMM.height() > 100 ? 1 : 2; }

std::optional<QByteArray> toPdf(const QImage& picture, const QSizeF& labelMM)
{
    if (picture.isNull() || !(labelMM.width() > 0) || !(labelMM.height() > 0))
        return std::nullopt;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(labelMM, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(kPdfDpi);
        const QSizeF exactPoints = labelMM * kPointsPerMM;
        const double pixelsPerPoint = kPdfDpi / 72.0;
        const QSizeF page = exactPoints * pixelsPerPoint;
        const QSizeF fitted = QSizeF(picture.size()).scaled(page, Qt::KeepAspectRatio);
        QPainter painter;
        if (!painter.begin(&writer))
            return std::nullopt;
        // Without the hint the picture would be stored as JPEG.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        // The page is drawn from its top edge at the rounded height; move down by the difference
        // so that the picture sits on the exact page.
        const double roundedHeight = writer.pageLayout().fullRectPoints().height();
        painter.translate(0, (roundedHeight - exactPoints.height()) * pixelsPerPoint);
        painter.drawImage(QRectF(QPointF((page.width() - fitted.width()) / 2, (page.height() - fitted.height()) / 2), fitted),
                          picture);
        painter.end();
    }
    return withExactMediaBox(bytes, labelMM * kPointsPerMM);
}

QString exportFileName(const QString& labelName, const QString& extension)
{
    static const QString refused = QStringLiteral("\"/\\:*?<>|");
    QString name;
    for (const QChar c : labelName) {
        if (c == QLatin1Char('"'))
            continue;
        name += (refused.contains(c) || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            ? QLatin1Char('_')
            : c;
    }
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    while (name.toUtf8().size() > kMaxNameBytes)
        name.chop(1);
    if (name.isEmpty() || name.back().isHighSurrogate())
        name = name.isEmpty() ? QStringLiteral("label") : name.chopped(1);
    return name + QLatin1Char('.') + extension;
}

} // namespace LabelExportFiles
