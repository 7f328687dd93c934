#include "pages/edit/models/base/edit_ribbon_location_model.h"

Json EditRibbonLocationModel::toJson() const
{
    Json j = Json::object();
    j["x"] = x;
    j["y"] = y;
    j["height"] = height;
    j["width"] = width;
    j["rotation"] = rotation;
    j["position"] = position;
    j["tag"] = tag;
    j["isLock"] = isLock;
    j["isFreeDarg"] = isFreeDarg;
    return j;
}

namespace EditRibbonLocationModelMMPT {

namespace {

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

EditRibbonLocationModel copyWithRect(const EditRibbonLocationModel& frame, const QRectF& rect)
{
    EditRibbonLocationModel copy = frame;
    copy.x = rect.left();
    copy.y = rect.top();
    copy.width = rect.right() - rect.left();
    copy.height = rect.bottom() - rect.top();
    return copy;
}

EditRibbonLocationModel updateWithLabelFrameAndRotate(const EditRibbonLocationModel& frame, const QRectF& labelRect)
{
    EditRibbonLocationModel placed = frame;
    placed.x += labelRect.left();
    placed.y += labelRect.top();
    if (placed.rotation == 0)
        return placed;
    int quarterTurns = 0;
    if (placed.rotation == 90)
        quarterTurns = 1;
    else if (placed.rotation == 180)
        quarterTurns = 2;
    else if (placed.rotation == 270)
        quarterTurns = 3;
    for (int i = 0; i < quarterTurns; ++i) {
        const double cx = placed.x + placed.width / 2;
        const double cy = placed.y + placed.height / 2;
        const double oldWidth = placed.width;
        placed.x = cx - placed.height / 2;
        placed.y = cy - oldWidth / 2;
        placed.width = placed.height;
        placed.height = oldWidth;
    }
    return placed;
}

} // namespace EditRibbonLocationModelRect
