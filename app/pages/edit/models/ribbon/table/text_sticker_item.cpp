/*
 * Derives the drawing style of a cell's text from its stored style, scaling the font from
 * millimetres to dots.
 */
#include "pages/edit/models/ribbon/table/text_sticker_item.h"

#include "pages/edit/models/tool/text_tool.h"

CellTextStyle TextStickerItem::getTextStyle() const
{
    CellTextStyle style;
    style.color = antiWhite ? QColor(Qt::white) : QColor(Qt::black);
    // A 3 mm font becomes about 25.18 dots.
    style.fontSize = fontSize * kFontDotsPerMM;
    style.family = fontName.isEmpty() ? QStringLiteral("PingFang") : fontName;
    style.bold = bold;
    style.italic = obliqueness;
    // Negative spacing is drawn as none.
    style.letterSpacing = wordSpacing > 0 ? wordSpacing : 0;
    style.lineHeight = TextTool::lineSpacingConvert(RibbonEnum::value(textDirec), lineSpacing);
    style.underline = underline;
    style.lineThrough = strikethrough;
    return style;
}
