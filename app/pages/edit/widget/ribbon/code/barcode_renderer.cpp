#include "pages/edit/widget/ribbon/code/barcode_renderer.h"

#include "l10n/localize.h"
#include "pages/edit/provider/ribbon/code/code_grid.h"
#include "pages/edit/widget/ribbon/code/code_error_mark.h"
#include "tool/barcode/barcode_generator.h"
#include "tool/barcode/barcode_tool.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFallbackBarHeight = 20;

QFont textFont(double fontSize)
{
    QFont font;
    // Stored sizes are not trusted: kept in range before they become whole pixels.
    const double pixels = std::isfinite(fontSize) ? fontSize * BarcodeRenderer::kFontScale : 1;
    font.setPixelSize(int(std::lround(std::clamp(pixels, 1.0, 4096.0))));
    font.setWeight(QFont::Medium);
    return font;
}

// The stored size, or smaller where the line would be wider than the box: the board clips an
// element to its frame, and digits cut off at both ends read as another number.
QFont fittedFont(double fontSize, const QString& text, double width)
{
    QFont font = textFont(fontSize);
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    if (advance <= width)
        return font;
    int pixels = std::max(1, int(std::floor(font.pixelSize() * width / advance)));
    font.setPixelSize(pixels);
    while (pixels > 1 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(--pixels);
    return font;
}

struct Layout {
    QString data;     // the filtered content, empty when invalid
    int position = 0; // 0 no text, 1 above, 2 below
    QString text;     // the human-readable line: the characters the bars hold
    QFont font;
    double textHeight = 0;
    double barHeight = 0;
    std::shared_ptr<const CodeGrid::Symbol> bars;
    QString error;
};

Layout layout(const BarcodeRenderer::Input& input, const QSizeF& box)
{
    Layout l;
    if (QString error = CodeGrid::boxError(box); !error.isEmpty()) {
        l.error = error;
        return l;
    }
    l.data = BarcodeTool::validContentFliter(input.symbology, input.content);
    if (l.data.isEmpty()) {
        l.error = Localize().codeWhyCannotEncode(RibbonEnum::text(input.symbology), input.content);
        // The generator's own words say what the symbology takes.
        if (const QString why = BarcodeGenerator(input.symbology).encode(input.content).error; !why.isEmpty())
            l.error += QStringLiteral(": ") + why;
        return l;
    }
    l.bars = CodeGrid::linear(input.symbology, l.data);
    l.position = input.style == 0 ? 0 : (input.style == 1 ? 1 : 2);
    if (l.position != 0) {
        l.text = l.bars->text.isEmpty() ? l.data : l.bars->text;
        l.font = fittedFont(input.fontSize, l.text, box.width());
        l.textHeight = QFontMetricsF(l.font).height();
    }
    l.barHeight = box.height() - l.textHeight;
    if (l.barHeight <= 0)
        l.barHeight = kFallbackBarHeight;
    l.error = CodeGrid::fitError(*l.bars, QSizeF(box.width(), l.barHeight), input.dotsPerUnit);
    return l;
}

// Where the bars and the line stand in the box.
struct BarsAndLine {
    double barTop = 0;
    QRectF text;
};

BarsAndLine placed(const Layout& l, const QSizeF& box)
{
    BarsAndLine p;
    double textTop = 0;
    if (l.position == 1) {
        p.barTop = box.height() - l.barHeight;
    } else if (l.position == 2) {
        textTop = box.height() - l.textHeight;
    } else {
        p.barTop = (box.height() - l.barHeight) / 2;
    }
    if (l.position != 0) {
        const double textWidth = QFontMetricsF(l.font).horizontalAdvance(l.text);
        p.text = QRectF((box.width() - textWidth) / 2, textTop, textWidth, l.textHeight);
    }
    return p;
}

} // namespace

QString BarcodeRenderer::error(const Input& input, const QSizeF& box)
{
    return layout(input, box).error;
}

BarcodeRenderer::Line BarcodeRenderer::line(const Input& input, const QSizeF& box)
{
    const Layout l = layout(input, box);
    if (!l.error.isEmpty() || l.position == 0)
        return {};
    return {l.text, placed(l, box).text};
}

QString BarcodeRenderer::paint(QPainter& painter, const Input& input, const QSizeF& box)
{
    const Layout l = layout(input, box);
    if (!l.error.isEmpty()) {
        // Nothing readable: a stand-in symbol would scan as a value the user never entered.
        CodeErrorMark::paint(painter, box);
        return l.error;
    }
    const BarsAndLine p = placed(l, box);
    CodeGrid::paint(painter, *l.bars, QRectF(0, p.barTop, box.width(), l.barHeight));
    if (l.position != 0) {
        painter.save();
        painter.setFont(l.font);
        painter.setPen(Qt::black);
        painter.drawText(p.text, Qt::AlignCenter | Qt::TextDontClip, l.text);
        painter.restore();
    }
    return {};
}
