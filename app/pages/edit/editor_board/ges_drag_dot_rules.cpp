/*
 * Decides which resize handles an element offers and which frame one drag step on a handle leaves.
 * Both public functions depend on their arguments alone: the given frame is left untouched, and a
 * step yields either a changed copy or nothing when it is refused. Corner steps go to one of two
 * helpers, picked by the element's free-resize flag, while edge steps are worked out in place. In
 * every accepted step the side or corner opposite the handle stays where it is.
 */
#include "pages/edit/editor_board/ges_drag_dot_rules.h"

namespace GesDragDotRules {

namespace {

// The comparison is exact: only 90 and 270 count, so -90, 450 or 89.5 are treated as not turned.
bool isQuarter(double rotation)
{
    return rotation == 90 || rotation == 270;
}

const QList<DragDot> kCorners{DragDot::LT, DragDot::RT, DragDot::LB, DragDot::RB};
// List order is stacking order, so the edge dots lie above the corner dots where a small element
// makes them overlap.
const QList<DragDot> kAll{DragDot::LT, DragDot::RT, DragDot::LB, DragDot::RB,
                          DragDot::Top, DragDot::Bottom, DragDot::Left, DragDot::Right};
const QList<DragDot> kTopBottom{DragDot::Top, DragDot::Bottom};
const QList<DragDot> kLeftRight{DragDot::Left, DragDot::Right};

// Proportional corner scaling: the corner opposite the dragged one stays in place.
std::optional<EditRibbonLocationModel> scaleCorner(DragDot dot, const EditRibbonLocationModel& frame, double dx,
                                                   const MinSize& min)
{
    // Only dx drives the scaling, and the height follows by the same factor.
    const double w = frame.width;
    const double h = frame.height;
    if (w <= 0)
        return std::nullopt;
    // d is positive when the element grows, whichever side is dragged. Dragging LT by dx = -10 on
    // a 100 × 50 frame gives d = 10 and k = 1.1, so 110 × 55, with x moved by -10 and y by -5; the
    // bottom right corner stays put.
    const double d = (dot == DragDot::RT || dot == DragDot::RB) ? dx : -dx;
    const double k = (w + d) / w;
    const double newW = w * k;
    const double newH = h * k;
    // The limit is strict: a step that lands exactly on a minimum does not fit.
    const bool fits = newW > min.width && newH > min.height;
    // An element still below a minimum may always grow.
    const bool growsFromBelow = (newW < min.width || newH < min.height) && k > 1;
    if (!fits && !growsFromBelow)
        return std::nullopt;
    EditRibbonLocationModel next = frame;
    next.width = newW;
    next.height = newH;
    switch (dot) {
    case DragDot::LT:
        next.x -= d;
        next.y -= newH - h;
        break;
    case DragDot::RT:
        next.y -= newH - h;
        break;
    case DragDot::LB:
        next.x -= d;
        break;
    default:
        break;
    }
    return next;
}

std::optional<EditRibbonLocationModel> freeCorner(DragDot dot, const EditRibbonLocationModel& frame, double dx, double dy,
                                                  const MinSize& min)
{
    const bool left = dot == DragDot::LT || dot == DragDot::LB;
    const bool top = dot == DragDot::LT || dot == DragDot::RT;
    const double newW = left ? frame.width - dx : frame.width + dx;
    const double newH = top ? frame.height - dy : frame.height + dy;
    // Both sides are judged together, so a step that fits in width but not in height is refused
    // whole. There is no exception here for growing from below a minimum, unlike the other
    // handles.
    if (!(newH > min.height && newW > min.width))
        return std::nullopt;
    EditRibbonLocationModel next = frame;
    next.width = newW;
    next.height = newH;
    if (left)
        next.x += dx;
    if (top)
        next.y += dy;
    return next;
}

} // namespace

QList<DragDot> handlesFor(const CombinedModel& summary, const EditRibbonLocationModel& frame)
{
    if (frame.isLock)
        return {};
    const bool quarter = isQuarter(frame.rotation);
    switch (summary.ribbonType) {
    case RibbonType::text:
    case RibbonType::time:
    case RibbonType::serial:
        // A missing direction counts as 0. A quarter turn swaps the pair of edges, and direction 2
        // leaves the element without handles.
        switch (summary.text_textDir.value_or(0)) {
        case 1:
            return quarter ? kLeftRight : kTopBottom;
        case 2:
            return {};
        default:
            return quarter ? kTopBottom : kLeftRight;
        }
    case RibbonType::qrcode:
        return summary.qr_type.value_or(1) == 2 ? kAll : kCorners;
    case RibbonType::barcode:
    case RibbonType::table:
        return kAll;
    case RibbonType::line:
        return quarter ? kTopBottom : kLeftRight;
    case RibbonType::shape:
        return summary.shape_type.value_or(2) == 2 ? kCorners : kAll;
    case RibbonType::frame:
        // Here any angle other than exactly 0 or 180 gives the top and bottom handles.
        return kCorners + (frame.rotation == 0 || frame.rotation == 180 ? kLeftRight : kTopBottom);
    default:
        return frame.isFreeDarg ? kAll : kCorners;
    }
}

std::optional<EditRibbonLocationModel> dragStep(DragDot dot, const EditRibbonLocationModel& frame, double dx, double dy,
                                                const MinSize& panelMin, const MinSize& defaults)
{
    const double w = frame.width;
    const double h = frame.height;
    EditRibbonLocationModel next = frame;
    switch (dot) {
    case DragDot::LT:
    case DragDot::RT:
    case DragDot::LB:
    case DragDot::RB:
        return frame.isFreeDarg ? freeCorner(dot, frame, dx, dy, defaults) : scaleCorner(dot, frame, dx, panelMin);
    case DragDot::Right:
        // The second half lets an element already under the minimum grow in steps: with width 5
        // and minimum 10, dx = 1 is accepted although 6 is still too small, while dx = -1 is
        // refused. The other three edges follow the same pattern.
        if (!(w + dx > panelMin.width || (w < panelMin.width && dx > 0)))
            return std::nullopt;
        next.width = w + dx;
        return next;
    case DragDot::Left:
        if (!(w - dx > panelMin.width || (w < panelMin.width && dx < 0)))
            return std::nullopt;
        next.width = w - dx;
        // Moving x by what the width loses holds the right edge: x 20 and width 50 with dx = 5
        // become 25 and 45, and the edge stays at 70.
        next.x += dx;
        return next;
    case DragDot::Bottom:
        if (!(h + dy > panelMin.height || (h < panelMin.height && dy > 0)))
            return std::nullopt;
        next.height = h + dy;
        return next;
    case DragDot::Top:
        if (!(h - dy > panelMin.height || (h < panelMin.height && dy < 0)))
            return std::nullopt;
        next.height = h - dy;
        next.y += dy;
        return next;
    }
    return std::nullopt;
}

} // namespace GesDragDotRules
