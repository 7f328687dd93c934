#include "pages/edit/provider/ribbon/text/ribbon_text_style.h"

#include "pages/edit/models/ribbon/table/text_sticker_item.h"
#include "pages/edit/models/tool/text_tool.h"

#include <QtMath>

// The resolution fonts are resolved at when no paint device is given.
Q_GUI_EXPORT int qt_defaultDpiY();

#include <algorithm>

QFont RibbonTextStyle::font() const
{
    return font(qt_defaultDpiY());
}

QFont RibbonTextStyle::font(int dpi) const
{
    QFont f(family);
    // A point size that resolves to exactly fontSize pixels at that resolution: a whole pixel
    // size would put each line step off by up to 5 %.
    f.setPointSizeF(std::max(1.0, fontSize) * 72.0 / std::max(1, dpi));
    f.setBold(bold);
    f.setItalic(italic);
    if (letterSpacing)
        f.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    f.setUnderline(underline);
    f.setStrikeOut(lineThrough);
    return f;
}

namespace RibbonTextStyleTool {

RibbonTextStyle make(const Fields& fields)
{
    RibbonTextStyle style;
    style.color = fields.antiWhite ? QColor(Qt::white) : QColor(Qt::black);
    style.fontSize = fields.fontSize * kFontDotsPerMM;
    style.family = fields.font.isEmpty() ? QStringLiteral("PingFang") : fields.font;
    style.bold = fields.isBold;
    style.italic = fields.isObliqueness;
    const double spacing = fields.wordSpacing > 0 ? fields.wordSpacing : 0;
    switch (fields.textDir) {
    case 0:
        style.letterSpacing = spacing;
        style.lineHeight = TextTool::lineSpacingConvert(0, fields.lineSpacing);
        style.underline = fields.isUnderline;
        style.lineThrough = fields.isStrikethrough;
        style.visibleOverflow = true;
        break;
    case 1:
        style.lineHeight = 1.0;
        style.visibleOverflow = true;
        break;
    default:
        style.letterSpacing = spacing;
        break;
    }
    return style;
}

} // namespace RibbonTextStyleTool
