#pragma once
// Draws the horizontal text of a text, serial-number or date element into its unturned box: the
// background (black for anti-white text) and the wrapped lines, placed by the alignment.
#include "pages/edit/provider/ribbon/text/ribbon_text_style.h"

#include <QSizeF>
#include <QString>

class QPainter;

namespace HorizontalTextRenderer {

// 0 left, 1 centre, 2 right; any other value left.
Qt::Alignment alignment(int textAlignment);

void paint(QPainter& painter, const QString& text, const RibbonTextStyle& style, int textAlignment, bool antiWhite,
           const QSizeF& box);

} // namespace HorizontalTextRenderer
