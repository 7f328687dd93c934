#include "pages/edit/editor_board/editor_board_ex.h"

#include <algorithm>
#include <cmath>

namespace EditorBoardEX {

double fitScale(EditTemplateViewModel& document, const QSizeF& area)
{
    return document.getLabelScaleZoomInBoard(area).scale;
}

double fitScale(EditorBoardHolders& holders, const QSizeF& area)
{
    return fitScale(*holders.document, area);
}

void fitZoom(EditTemplateViewModel& document, EditorBoardZoom& zoom, const QSizeF& area)
{
    const double fit = fitScale(document, area);
    zoom.baseZoom = fit;
    zoom.setState(fit);
}

void canDrag(EditorBoardHolders& holders, double zoom)
{
    const QSizeF dots = holders.document->getLabelSize();
    const QSizeF& area = holders.boardConstraints;
    const double spareX = (area.width() - dots.width() * zoom) / 2;
    const double spareY = (area.height() - dots.height() * zoom) / 2;
    // Not a number (a label of no size) compares false: no scrolling.
    holders.position->canDragX = spareX < kDragMargin;
    holders.position->canDragY = spareY < kDragMargin;
}

void updatePisitionProvider(EditorBoardHolders& holders)
{
    const double side = holders.document->getLabelBoradExpansionUISize().width();
    const double x = (holders.boardConstraints.width() - side) / 2;
    const double y = (holders.boardConstraints.height() - side) / 2;
    holders.position->updateBaseXY(x, y);
    holders.position->updateXY(x, y);
}

void zoomTemplate(EditorBoardHolders& holders, double zoom)
{
    canDrag(holders, zoom);
    updatePisitionProvider(holders);
    // The bounds before the zoom: the canvas lays its scroll bars out when the zoom changes, and
    // would give them the bounds of the zoom before.
    holders.position->boardDragMaxMin(holders.document->getLabelSize(), zoom);
    holders.zoom->setState(zoom);
}

void autoFitSize(EditorBoardHolders& holders)
{
    updatePisitionProvider(holders);
    holders.position->resetCanDrag();
    holders.zoom->setState(fitScale(holders, holders.boardConstraints));
}

void setNewZoomAnPosition(EditorBoardHolders& holders)
{
    updatePisitionProvider(holders);
    fitZoom(*holders.document, *holders.zoom, holders.boardConstraints);
}

void onPanZoom(EditorBoardHolders& holders, double scale, int phase)
{
    if (phase != 1)
        return;
    const double next = holders.zoom->state() * (1 + scale);
    // A gesture value without a finite result is dropped: not a number would pass the clamp and
    // leave the board without a zoom.
    if (!std::isfinite(next))
        return;
    zoomTemplate(holders, std::clamp(next, holders.zoom->minZoom(), holders.zoom->maxZoom()));
}

void labelDragY(EditorBoardHolders& holders, double y)
{
    holders.position->centred = false;
    holders.position->updateY(y);
}

void dragLabelY(EditorBoardHolders& holders, bool down)
{
    const double y = holders.position->lastState().y;
    labelDragY(holders, down ? y + kAltWheelStep : y - kAltWheelStep);
}

} // namespace EditorBoardEX
