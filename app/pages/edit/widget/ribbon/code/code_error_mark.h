#pragma once
// The mark drawn over a code element whose content cannot be drawn: a red round icon in the
// middle of the element, with the tooltip that explains it.
#include <QSizeF>
#include <QString>

class QPainter;

namespace CodeErrorMark {

constexpr double kIconSize = 35;

QString tooltip();
// Draws the icon centred in (0, 0, box).
void paint(QPainter& painter, const QSizeF& box);

} // namespace CodeErrorMark
