#include "pages/edit/label_export/label_export_files.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace LabelExportFiles {

namespace {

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

void setDotsPerInch(QImage& picture, double dpi)
{
    if (!std::isfinite(dpi) || !(dpi > 0))
        return;
    const int perMetre = int(std::lround(dpi / 0.0254));
    picture.setDotsPerMeterX(perMetre);
    picture.setDotsPerMeterY(perMetre);
}

std::optional<QByteArray> toPng(const QImage& picture) { return encode(picture, "PNG"); }

std::optional<QByteArray> toJpeg(const QImage& picture)
{
    if (picture.isNull())
        return std::nullopt;
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.setDotsPerMeterX(picture.dotsPerMeterX());
    flat.setDotsPerMeterY(picture.dotsPerMeterY());
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(QPointF(0, 0), picture);
    return encode(flat, "JPEG", 95);
}

double pdfPixelRatio(const QSizeF& labelMM) { return labelMM.width() > 100 || labelMM.height() > 100 ? 1 : 2; }

QString exportFileName(const QString& labelName, const QString& extension)
{
    // More than the quotes go: a label's name is free text, and a slash or a character another
    // system refuses would point the suggestion into another folder or make the chooser fail.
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
