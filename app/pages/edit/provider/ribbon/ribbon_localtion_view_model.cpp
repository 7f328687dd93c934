/*
 * Holds an element's frame as one value: a setter hands `update` a function that takes the current
 * frame and returns the changed one, so the fields it does not name carry over. The state starts
 * as the key with a fresh localUUID. The way back to the document form reads the state without
 * changing it.
 */
#include "pages/edit/provider/ribbon/ribbon_localtion_view_model.h"

#include "common/log/llog.h"

RibbonLocaltionViewModel::RibbonLocaltionViewModel(EditRibbonLocationModel key)
    : m_key(std::move(key))
{
}

EditRibbonLocationModel RibbonLocaltionViewModel::build()
{
    // Only the copy gets the new localUUID; m_key keeps the one it came with, so key() and the
    // state differ in that field from the start.
    EditRibbonLocationModel first = m_key;
    first.localUUID = RecordSupport::newUUID();
    return first;
}

void RibbonLocaltionViewModel::updateSize(const QSizeF& size)
{
    // Both sides go into one update, so no state pairs the new width with the old height.
    update([&](EditRibbonLocationModel f) {
        f.width = size.width();
        f.height = size.height();
        return f;
    });
}

void RibbonLocaltionViewModel::updateW(double width)
{
    update([&](EditRibbonLocationModel f) { f.width = width; return f; });
}

void RibbonLocaltionViewModel::updateH(double height)
{
    update([&](EditRibbonLocationModel f) { f.height = height; return f; });
}

void RibbonLocaltionViewModel::updateLeft(double x)
{
    update([&](EditRibbonLocationModel f) { f.x = x; return f; });
}

void RibbonLocaltionViewModel::updateTop(double y)
{
    update([&](EditRibbonLocationModel f) { f.y = y; return f; });
}

void RibbonLocaltionViewModel::updateDX(double dx)
{
    // Adds to the stored value, unlike updateLeft: x = 10 with dx = -3 gives 7, and the same call
    // again gives 4.
    update([&](EditRibbonLocationModel f) { f.x += dx; return f; });
}

void RibbonLocaltionViewModel::updateDY(double dy)
{
    update([&](EditRibbonLocationModel f) { f.y += dy; return f; });
}

void RibbonLocaltionViewModel::updateRect(const QRectF& rect)
{
    update([&](const EditRibbonLocationModel& f) { return EditRibbonLocationModelRect::copyWithRect(f, rect); });
}

void RibbonLocaltionViewModel::updateFreeDarg(bool isFreeDarg)
{
    update([&](EditRibbonLocationModel f) { f.isFreeDarg = isFreeDarg; return f; });
}

void RibbonLocaltionViewModel::updateLock(bool isLock)
{
    update([&](EditRibbonLocationModel f) { f.isLock = isLock; return f; });
}

void RibbonLocaltionViewModel::updatePosition(int position)
{
    update([&](EditRibbonLocationModel f) { f.position = position; return f; });
}

void RibbonLocaltionViewModel::updateRotation(double rotation, bool rectSwap)
{
    update([&](EditRibbonLocationModel f) {
        // The angle is set first, so rotate90Frame already receives the frame with its new
        // rotation.
        f.rotation = rotation;
        return rectSwap ? EditRibbonLocationModelRect::rotate90Frame(f) : f;
    });
}

EditRibbonLocationModel RibbonLocaltionViewModel::oringalLocationModel(std::optional<QRectF> labelBgRect)
{
    // Stays an empty rectangle at 0, 0 when neither source is there; the error is logged and the
    // subtraction below then moves nothing.
    QRectF label;
    if (labelBgRect) {
        label = *labelBgRect;
    } else if (labelBgRectGetter) {
        label = labelBgRectGetter();
    } else {
        llog().e(QStringLiteral("!! 获取 labelBgRect异常"));
    }
    // Two quarter turns cancel, so only 90 and 270 were turned when the frame was made.
    EditRibbonLocationModel frame = EditRibbonLocationModelRect::rotate0Frame(state(), state().rotation);
    // The label offset is in canvas dots, so it comes off before the conversion to millimetres: a
    // frame at 130, 70 on a label at 100, 50 is converted from 30, 20.
    frame.x -= label.left();
    frame.y -= label.top();
    return EditRibbonLocationModelMMPT::updateToNetData(frame);
}

RibbonLocaltionViewModelFamily& ribbonLocaltionViewModelProvider()
{
    static RibbonLocaltionViewModelFamily family(
        [](const EditRibbonLocationModel& key) { return std::make_shared<RibbonLocaltionViewModel>(key); });
    return family;
}
