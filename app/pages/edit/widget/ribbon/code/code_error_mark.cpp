/*
 * Builds the error tooltip and paints the matching icon from plain shapes, leaving the painter's
 * state as it was.
 */
#include "pages/edit/widget/ribbon/code/code_error_mark.h"

#include <QPainter>

namespace CodeErrorMark {

QString tooltip(const QString& reason)
{
    const QString notice = QStringLiteral("编码错误 请检查");
    return reason.isEmpty() ? notice : notice + QLatin1Char('\n') + reason;
}

void paint(QPainter& painter, const QSizeF& box)
{
    // The icon does not shrink with the box: at a width of 25 it starts at -5.
    const QRectF icon((box.width() - kIconSize) / 2, (box.height() - kIconSize) / 2, kIconSize, kIconSize);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFFE53935));
    painter.drawEllipse(icon);
    // An exclamation mark: a bar and a dot in white.
    painter.setBrush(Qt::white);
    // Shapes are placed in tenths of the icon, here 3.5: the bar spans 7 to 21.7 below the top.
    const double unit = kIconSize / 10;
    const QPointF c = icon.center();
    painter.drawRoundedRect(QRectF(c.x() - unit / 2, icon.top() + 2 * unit, unit, 4.2 * unit), unit / 2, unit / 2);
    painter.drawEllipse(QPointF(c.x(), icon.top() + 7.6 * unit), unit * 0.65, unit * 0.65);
    painter.restore();
}

} // namespace CodeErrorMark
