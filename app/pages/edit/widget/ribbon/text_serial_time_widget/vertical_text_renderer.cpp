/*
 * Lays the text out in columns for the height of the box, draws them against its right edge and
 * returns the size of the block.
 */
#include "pages/edit/widget/ribbon/text_serial_time_widget/vertical_text_renderer.h"

#include "pages/edit/provider/ribbon/text/vertical_text_layout.h"

#include <QPainter>

namespace VerticalTextRenderer {

QSizeF paint(QPainter& painter, const QString& text, const RibbonTextStyle& style, int textAlignment, bool antiWhite,
             double columnGap, double characterGap, const QSizeF& box)
{
    const QRectF area(QPointF(0, 0), box);
    if (antiWhite)
        painter.fillRect(area, Qt::black);
    const VerticalTextLayout layout(text, style, columnGap, box.height(), characterGap,
                                    VerticalTextLayout::alignOf(textAlignment));
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    // A block 30 wide in a box 100 wide starts at 70; one 120 wide starts at -20 and loses its
    // left part to the clip.
    layout.draw(painter, QPointF(box.width() - layout.size().width(), 0));
    painter.restore();
    return layout.size();
}

} // namespace VerticalTextRenderer
