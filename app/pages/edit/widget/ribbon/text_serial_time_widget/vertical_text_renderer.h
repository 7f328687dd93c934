#pragma once
// Draws the vertical text of a text, serial-number or date element into its unturned box: the
// background (black for anti-white text) and the columns, the first at the box's right edge.
#include "pages/edit/provider/ribbon/text/ribbon_text_style.h"

#include <QSizeF>
#include <QString>

class QPainter;

namespace VerticalTextRenderer {

// Gives the size of the laid-out block, which the element's frame is fitted to.
// textAlignment places the characters along their column: 0 top, 1 centre, any other bottom.
QSizeF paint(QPainter& painter, const QString& text, const RibbonTextStyle& style, int textAlignment, bool antiWhite,
             double columnGap, double characterGap, const QSizeF& box);

} // namespace VerticalTextRenderer
