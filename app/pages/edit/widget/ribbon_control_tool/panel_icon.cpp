/*
 * Draws an icon in one of three ways: fallback text for a null pixmap, the pixmap itself without a
 * tint, or a recoloured copy.
 */
#include "pages/edit/widget/ribbon_control_tool/panel_icon.h"

#include <QPainter>

namespace PanelIcon {

void paint(QPainter& p, const QRectF& box, const QPixmap& icon, std::optional<QColor> tint, const QString& fallbackText,
           const QColor& fallbackColor)
{
    if (icon.isNull()) {
        QFont font = p.font();
        // A box 20 high gives 16 px for one character and 9 px for longer text, never under 8.
        font.setPixelSize(std::max(8, int(box.height() * (fallbackText.size() > 1 ? 0.45 : 0.8))));
        font.setBold(true);
        p.setFont(font);
        p.setPen(fallbackColor);
        p.drawText(box, Qt::AlignCenter, fallbackText);
        return;
    }
    if (!tint) {
        p.drawPixmap(box, icon, QRectF(icon.rect()));
        return;
    }
    QPixmap tinted(icon.size());
    tinted.fill(Qt::transparent);
    QPainter t(&tinted);
    t.drawPixmap(0, 0, icon);
    // SourceIn takes the colour from the fill and the alpha from the icon, so soft edges stay
    // soft.
    t.setCompositionMode(QPainter::CompositionMode_SourceIn);
    t.fillRect(tinted.rect(), *tint);
    t.end();
    p.drawPixmap(box, tinted, QRectF(tinted.rect()));
}

} // namespace PanelIcon
