#pragma once
// The rubber band shared by every label board: a press on the empty board starts it, the pointer
// drags it, and on release the elements inside it become the selection. A touchpad pan or pinch
// freezes it while it lasts.
#include "pages/edit/provider/board/drag_model.h"
#include "shared/state/family.h"

#include <QRectF>

#include <optional>

class DragSelectBoradVM : public state::Holder<DragModel> {
public:
    // Set from the start to the end of a touchpad pan or pinch.
    bool isPanZoom = false;

    void updateStart(const QPointF& point);
    void updatecurrentPosition(const QPointF& point);
    // The band, or none while the current point has an x or y of exactly 0 (also when idle).
    std::optional<QRectF> getSelectArea();
    void clean();

protected:
    DragModel build() override { return {}; }
};

// One holder for the whole program, released when no view watches it.
state::Single<DragSelectBoradVM>& dragSelectBoradVMProvider();
