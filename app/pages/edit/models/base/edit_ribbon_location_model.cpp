/*
 * Writes an element's frame as JSON and converts it between millimetres and canvas dots, and from
 * label to board coordinates. The conversions work on a copy and change only x, y, width and
 * height, so rotation, tag, lock and even localUUID carry over from the frame passed in.
 */
#include "pages/edit/models/base/edit_ribbon_location_model.h"

#include "common/color/frame_geometry.h"

Json EditRibbonLocationModel::toJson() const
{
    Json j = JsonWrite::object(9);
    JsonWrite::add(j, "x", x);
    JsonWrite::add(j, "y", y);
    JsonWrite::add(j, "height", height);
    JsonWrite::add(j, "width", width);
    JsonWrite::add(j, "rotation", rotation);
    JsonWrite::add(j, "position", position);
    JsonWrite::add(j, "tag", tag);
    JsonWrite::add(j, "isLock", isLock);
    JsonWrite::add(j, "isFreeDarg", isFreeDarg);
    return j;
}

namespace EditRibbonLocationModelMMPT {

namespace {

// Scales place and size alike. 12.5 mm times 8 gives 100 dots, and 100 / 8 gives 12.5 back.
// Nothing records the unit a frame is in, so converting twice scales it twice.
EditRibbonLocationModel scaled(EditRibbonLocationModel frame, double factor, bool divide)
{
    for (double* v : {&frame.x, &frame.y, &frame.width, &frame.height})
        *v = divide ? *v / factor : *v * factor;
    return frame;
}

} // namespace

EditRibbonLocationModel updateToLocalData(const EditRibbonLocationModel& frame)
{
    return scaled(frame, kCanvasDotsPerMM, false);
}

EditRibbonLocationModel updateToNetData(const EditRibbonLocationModel& frame)
{
    return scaled(frame, kCanvasDotsPerMM, true);
}

} // namespace EditRibbonLocationModelMMPT

namespace EditRibbonLocationModelRect {

QRectF getRect(const EditRibbonLocationModel& frame)
{
    return QRectF(QPointF(frame.x, frame.y), QPointF(frame.x + frame.width, frame.y + frame.height));
}

// The inverse of getRect: the size is taken from the edges, so left 10 and right 30 give a width
// of 20.
EditRibbonLocationModel copyWithRect(const EditRibbonLocationModel& frame, const QRectF& rect)
{
    EditRibbonLocationModel copy = frame;
    copy.x = rect.left();
    copy.y = rect.top();
    copy.width = rect.right() - rect.left();
    copy.height = rect.bottom() - rect.top();
    return copy;
}

// A 40 x 20 frame at (10, 20) with rotation 90, on a label at (100, 100), moves to (110, 120) with
// its centre at (130, 130). Exchanging the sides about that centre gives 20 x 40 at (120, 110).
// The rotation field still says 90, so feeding the result back in would move and turn it again.
EditRibbonLocationModel updateWithLabelFrameAndRotate(const EditRibbonLocationModel& frame, const QRectF& labelRect)
{
    EditRibbonLocationModel placed = frame;
    placed.x += labelRect.left();
    placed.y += labelRect.top();
    return rotate0Frame(placed, placed.rotation);
}

namespace {

QRectF box(const EditRibbonLocationModel& frame) { return QRectF(frame.x, frame.y, frame.width, frame.height); }

// Puts a computed rectangle back into a frame, leaving the other fields as they were.
EditRibbonLocationModel withBox(EditRibbonLocationModel frame, const QRectF& box)
{
    frame.x = box.x();
    frame.y = box.y();
    frame.width = box.width();
    frame.height = box.height();
    return frame;
}

} // namespace

EditRibbonLocationModel rotate90Frame(const EditRibbonLocationModel& frame) { return withBox(frame, getRotate90Rect(box(frame))); }

// The `rotation` argument decides whether the sides are exchanged; frame.rotation is neither
// consulted nor changed.
EditRibbonLocationModel rotate0Frame(const EditRibbonLocationModel& frame, double rotation)
{
    return withBox(frame, getRotate0Rect(box(frame), rotation));
}

} // namespace EditRibbonLocationModelRect
