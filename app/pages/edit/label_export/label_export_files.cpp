#include "pages/edit/label_export/label_export_files.h"

#include <cmath>

namespace LabelExportFiles {

namespace {

// Leaves room for the extension within the 255-byte name limit of common file systems.
constexpr int kMaxNameBytes = 200;

} // namespace

void setDotsPerInch(QImage& picture, double dpi)
{
    if (!std::isfinite(dpi) || !(dpi > 0))
        return;
    const int perMetre = int(std::lround(dpi / 0.0254));
    picture.setDotsPerMeterX(perMetre);
    picture.setDotsPerMeterY(perMetre);
}

double pdfPixelRatio(const QSizeF& labelMM) { return labelMM.width() > 100 || labelMM.height() > 100 ? 1 : 2; }

PdfPageFormat getPdfPageFormat(const QSizeF& labelMM)
{
    // Not cut down to whole millimetres: a smaller page would shrink the picture, and the PDF
    // would no longer match the label it prints on.
    return PdfPageFormat::fromMillimetres(labelMM.width(), labelMM.height());
}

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
