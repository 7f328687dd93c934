/*
 * Wraps the text to the box width and draws it from the box's top left corner, over a black ground
 * if asked.
 */
#include "pages/edit/widget/ribbon/text_serial_time_widget/horizontal_text_renderer.h"

#include "pages/edit/provider/ribbon/text/ribbon_text_layout.h"

#include <QPainter>

namespace HorizontalTextRenderer {

Qt::Alignment alignment(int textAlignment)
{
    switch (textAlignment) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

void paint(QPainter& painter, const QString& text, const RibbonTextStyle& style, int textAlignment, bool antiWhite,
           const QSizeF& box)
{
    // Comes before the check for empty text, so an empty anti-white element still shows its black
    // box.
    if (antiWhite)
        painter.fillRect(QRectF(QPointF(0, 0), box), Qt::black);
    if (text.isEmpty())
        return;
    RibbonTextLayout(text, style, box.width()).draw(painter, QPointF(0, 0), box.width(), alignment(textAlignment));
}

} // namespace HorizontalTextRenderer
