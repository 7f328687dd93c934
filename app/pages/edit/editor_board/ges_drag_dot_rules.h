#pragma once
// The rules of an element's resize handles: which handles an element offers by its kind, text
// direction, code type, shape, rotation and free-resize flag, and the frame a drag step on one
// of them leaves (or a refusal). Lengths are board units.
#include "pages/edit/models/base/edit_ribbon_location_model.h"
#include "pages/edit/provider/ribbon/combined_model.h"

#include <QList>

#include <optional>

namespace GesDragDotRules {

// The corners first, in the order of PanPosition, then the edges.
enum class DragDot { LT, RT, LB, RB, Top, Bottom, Left, Right };

struct MinSize {
    double width = 0;
    double height = 0;
};

// The handles in the order they are stacked (later above); none for a locked element.
QList<DragDot> handlesFor(const CombinedModel& summary, const EditRibbonLocationModel& frame);

// The frame after a drag step of (dx, dy) on `dot`, or none when the step is refused. `panelMin`
// holds the summary's minimums where set, else the defaults; free corners always use `defaults`.
std::optional<EditRibbonLocationModel> dragStep(DragDot dot, const EditRibbonLocationModel& frame, double dx, double dy,
                                                const MinSize& panelMin, const MinSize& defaults);

} // namespace GesDragDotRules
