/*
 * Keeps the start and current points of the selection band in the holder's state. Each update
 * replaces one point and keeps the other, and the rectangle is worked out from both when asked
 * for.
 */
#include "pages/edit/provider/board/drag_select_borad_vm.h"

#include <cmath>

void DragSelectBoradVM::updateStart(const QPointF& point)
{
    if (isPanZoom)
        return;
    update([&](const DragModel& model) { return model.copyWith({.startDrag = point}); });
}

void DragSelectBoradVM::updatecurrentPosition(const QPointF& point)
{
    if (isPanZoom)
        return;
    update([&](const DragModel& model) { return model.copyWith({.currentPosition = point}); });
}

std::optional<QRectF> DragSelectBoradVM::getSelectArea()
{
    const DragModel& model = state();
    const QPointF& start = model.startDrag;
    const QPointF& current = model.currentPosition;
    if (current.x() == 0 || current.y() == 0)
        return std::nullopt;
    // The pointer may lie on either side of the start: from (50, 40) to (20, 90) the corner is
    // (20, 40) and the size 30 by 50.
    return QRectF(std::min(start.x(), current.x()), std::min(start.y(), current.y()), std::abs(current.x() - start.x()),
                  std::abs(current.y() - start.y()));
}

void DragSelectBoradVM::clean()
{
    setState({});
}

state::Single<DragSelectBoradVM>& dragSelectBoradVMProvider()
{
    static state::Single<DragSelectBoradVM> single([] { return std::make_shared<DragSelectBoradVM>(); },
                                                  state::Lifetime::AutoDispose);
    return single;
}
