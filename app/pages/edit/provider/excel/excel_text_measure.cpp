/*
 * Measures text in one fixed font, rounding the pixel size and keeping it at 1 or more because
 * QFont does not accept zero or less.
 */
#include "pages/edit/provider/excel/excel_text_measure.h"

#include "common/extension/string_extension.h"

#include <QFont>

namespace ExcelTextMeasure {

QSizeF measure(const QString& text, double pixelSize)
{
    QFont font(QStringLiteral("PingFang"));
    font.setWeight(QFont::Normal);
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    return StringEX::textSize(text, font);
}

} // namespace ExcelTextMeasure
