#pragma once
// How a selected or guide-aligned element's frame looks: the outline just outside the element,
// the lock badge, the resize handles' dots and the green guide highlight. A live frame draws
// them in its own widget; the board draws them for the selected elements that have no live frame,
// so that a selection of any size costs no widgets.
#include "pages/edit/editor_board/ges_drag_dot_rules.h"

#include <QList>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace ElementFramePaint {

// A text, time or serial element set along an arc: its frame follows the laid-out text.
bool isArcText(const CombinedModel& summary);
// The handles shown around a selected element (none for an arc text or a locked element).
QList<GesDragDotRules::DragDot> shownHandles(const CombinedModel& summary, const EditRibbonLocationModel& frame);
// The square of one handle in a frame whose rectangle is `area`; `pointSize` is the square's side.
QRectF handleSquare(GesDragDotRules::DragDot dot, const QRectF& area, double pointSize);
// The white dot in its ring of a handle's square of `side` pixels, drawn once per size: a large
// selection draws thousands of them.
QPixmap handlePicture(int side, qreal devicePixelRatio);
// The painted part of a handle's picture and where it lies in the square, in whole pixels: the
// rest is transparent, so drawing the part alone gives the same pixels for much less blending.
// At a fractional device pixel ratio the whole picture, at no offset.
struct HandleStamp {
    QPixmap picture;
    QPoint offset;
};
HandleStamp handleStamp(int side, qreal devicePixelRatio);
// Where the dot lies in a handle's square.
QRectF handleDot(const QRectF& square);
// The outline and lock badge of a selected element; `element` is its box in the same pixels as
// `area`, `zoom` the board's.
void paintOutline(QPainter& painter, const CombinedModel& summary, const EditRibbonLocationModel& frame, const QRectF& area,
                  const QRectF& element, double pointSize, double zoom);
// The highlight of an element a snapping guide aligns with.
void paintHighlight(QPainter& painter, const EditRibbonLocationModel& frame, const QRectF& element, double zoom);

} // namespace ElementFramePaint
