#pragma once
// A size turned by a rotation, for drawing frame pictures.
#include <QList>
#include <QSizeF>

namespace EditTemplateTool {

// [width, height, quarter turns]: sides exchanged at exactly 90 and 270; 0 turns for an angle
// that is not a quarter turn.
QList<double> getRotationSize(const QSizeF& size, double rotation);

} // namespace EditTemplateTool
