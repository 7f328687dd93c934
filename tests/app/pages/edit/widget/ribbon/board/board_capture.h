#pragma once
// Element views made from element JSON on a 60 × 60 mm label, and their pictures drawn by the
// board's own paint routine at 8 dots a millimetre.
#include "pages/edit/editor_board/ribbon_board_element.h"

#include <QImage>

#include <memory>

namespace BoardCapture {

inline const QRectF kLabel(0, 0, 480, 480);

// The board element of an element made from `json` (frame in millimetres).
std::shared_ptr<RibbonBoardElement> element(const QString& json, RibbonType type, bool isHalfInch = false);
// The whole label with the elements drawn on white.
QImage label(const QList<std::shared_ptr<const LabelBoardElement>>& elements);
// The element's frame of the label drawn with it alone.
QImage frameOf(const std::shared_ptr<const LabelBoardElement>& element);

} // namespace BoardCapture
