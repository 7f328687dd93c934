/*
 * Prepares text for layout and measures it. Measuring lays the text out twice, first unwrapped to
 * find its natural width, then at that width bounded by the maximum, to count the lines. Both
 * passes take the text through layoutText(), so its cut and its added break chances count in the
 * size.
 */
#include "common/extension/string_extension.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace StringEX {

namespace {

constexpr qsizetype kMaxRunWithoutBreak = 1024;

// Lines of the text laid out at `width`; each paragraph of the text starts a new line.
QList<double> lineWidths(const QString& text, const QFont& font, double width, int maxLines)
{
    // Paragraphs arrive here as line separators, so one layout holds the whole text and maxLines
    // counts paragraphs and wrapped lines alike.
    QTextLayout layout(layoutText(text), font);
    QTextOption option;
    option.setWrapMode(std::isinf(width) ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<double> widths;
    layout.beginLayout();
    while (widths.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Without a wrap width the line is left as wide as its text.
        line.setLineWidth(std::isinf(width) ? 1e9 : width);
        widths.append(line.naturalTextWidth());
    }
    layout.endLayout();
    return widths;
}

} // namespace

QString layoutText(const QString& text)
{
    QStringView kept = QStringView(text).left(kMaxLaidOutChars);
    // The cut may fall inside a surrogate pair; the half left over is dropped.
    if (!kept.isEmpty() && kept.back().isHighSurrogate())
        kept.chop(1);
    QString laidOut;
    laidOut.reserve(kept.size() + kept.size() / kMaxRunWithoutBreak + 1);
    qsizetype run = 0;
    for (const QChar c : kept) {
        if (c == u'\n') {
            laidOut.append(QChar::LineSeparator);
            run = 0;
            continue;
        }
        laidOut.append(c);
        if (c.isSpace()) {
            run = 0;
            continue;
        }
        // Never between the halves of a surrogate pair.
        if (++run >= kMaxRunWithoutBreak && !c.isHighSurrogate()) {
            laidOut.append(QChar(0x200B));
            run = 0;
        }
    }
    return laidOut;
}

QSizeF textSize(const QString& text, const QFont& font, const TextSizeOptions& options)
{
    const int maxLines = options.maxLine.value_or(std::numeric_limits<int>::max());
    const QList<double> natural = lineWidths(text, font, std::numeric_limits<double>::infinity(), maxLines);
    const double naturalWidth = natural.isEmpty() ? 0 : *std::max_element(natural.begin(), natural.end());
    const double width = std::clamp(naturalWidth, 0.0, options.maxWidth);
    // With no maximum width the second pass stays unwrapped too, so rounding of the natural width
    // cannot break a line.
    const QList<double> lines = lineWidths(text, font, std::isinf(options.maxWidth) ? options.maxWidth : width, maxLines);
    // At least one line is counted, so the size has a height even when the layout gives no line.
    const int count = std::max<int>(1, int(lines.size()));

    const QFontMetricsF metrics(font);
    const double natural1 = metrics.ascent() + metrics.descent();
    if (!options.lineHeight)
        return QSizeF(width, count * natural1);
    // The font must have its size set in pixels: Qt gives -1 here for a font sized in points.
    const double lineHeight = *options.lineHeight * font.pixelSize();
    // With 3 lines, a line height of 30 and ascent plus descent of 24, the height is 2 * 30 + 24 =
    // 84; without the option it is 90.
    if (options.ignoreAscentAndDescent)
        return QSizeF(width, (count - 1) * lineHeight + natural1);
    return QSizeF(width, count * lineHeight);
}

bool notWord(const QString& text)
{
    // Letters and digits lie in these ranges as well, so "A" gives true, while a space or an empty
    // text gives false.
    if (text.isEmpty())
        return false;
    const char16_t c = text.at(0).unicode();
    return (c >= 33 && c <= 126) || (c >= 0xFF01 && c <= 0xFF5E);
}

} // namespace StringEX
