#pragma once
// The mark drawn over a code element whose content cannot be drawn: a red round icon in the
// middle of the element, with the tooltip that says why.
#include <QSizeF>
#include <QString>

class QPainter;

namespace CodeErrorMark {

constexpr double kIconSize = 35;

// The fixed notice, and on its own line the reason the code cannot be drawn.
QString tooltip(const QString& reason);
// Draws the icon centred in (0, 0, box).
void paint(QPainter& painter, const QSizeF& box);

} // namespace CodeErrorMark
