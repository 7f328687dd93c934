#pragma once
// The order every panel edit runs in: the view model's setter, then (where the element's size
// depends on the change) the re-measure of its frame, then one undo step 100 ms later. An edit
// that leaves the element's record as it was records nothing, so the repeated reports of one
// user action (a field's commit and the loss of focus that follows it) leave one step.
#include "pages/edit/provider/edit_all_ribbon.h"

#include <functional>

namespace PanelEdit {

inline constexpr qint64 kRecordDelayMs = 100;

// True when the record changed (and a step was recorded).
template <class Holder>
bool apply(Holder& holder, EditAllRibbon& list, const std::function<void()>& set, const std::function<void()>& remeasure = {})
{
    const auto before = holder.lastState();
    set();
    if (holder.lastState() == before)
        return false;
    if (remeasure)
        remeasure();
    list.record(std::nullopt, kRecordDelayMs);
    return true;
}

} // namespace PanelEdit
