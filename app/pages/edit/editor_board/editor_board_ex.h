#pragma once
// The editor board's fit, zoom and position rules: the label is centred on its square board,
// which is centred in the canvas; every zoom re-centres it, and an axis may be scrolled only
// while the zoomed label leaves less than 50 pixels on each side.
#include "pages/edit/editor_board/editor_board_holders.h"

namespace EditorBoardEX {

inline constexpr double kDragMargin = 50;
inline constexpr double kAltWheelStep = 20;

// The fit zoom of the label in `area` (the canvas less the board padding).
double fitScale(EditTemplateViewModel& document, const QSizeF& area);
double fitScale(EditorBoardHolders& holders, const QSizeF& area);
// Makes the fit zoom in `area` the zoom and the base of its range; for every board that shows
// the label in a canvas of its own once that canvas knows its size.
void fitZoom(EditTemplateViewModel& document, EditorBoardZoom& zoom, const QSizeF& area);
// Sets canDragX and canDragY for `zoom`.
void canDrag(EditorBoardHolders& holders, double zoom);
// The board's base and position at the centre of the canvas.
void updatePisitionProvider(EditorBoardHolders& holders);
// Zooms to `zoom` (already within the zoom's range) and centres the label again.
void zoomTemplate(EditorBoardHolders& holders, double zoom);
// Centres, switches scrolling off and zooms to the fit zoom; the zoom's range stays.
void autoFitSize(EditorBoardHolders& holders);
// Centres and makes the fit zoom the zoom and the base of its range.
void setNewZoomAnPosition(EditorBoardHolders& holders);
// A touchpad pinch: on updates (phase 1) zooms by 1 + scale change, within the zoom's range.
void onPanZoom(EditorBoardHolders& holders, double scale, int phase);
// A vertical move of the board from its scroll bar (first user scroll ends the centring).
void labelDragY(EditorBoardHolders& holders, double y);
// Alt+wheel: the board moves 20 down or up.
void dragLabelY(EditorBoardHolders& holders, bool down);

} // namespace EditorBoardEX
