/*
 * Serves a record of whatever kind as JSON and as a watchable state, without rules of its kind.
 */
#include "pages/edit/provider/ribbon/edit_ribbon_model_view_model.h"

QString EditRibbonModelViewModel::jsonModel(const EditRibbonLocationModel& frame)
{
    // The state is passed by value, so the frame reaches the JSON text only.
    return ribbonModelToJsonText(ribbonModelWithFrame(state(), frame));
}

state::Subscription EditRibbonModelViewModel::watchModel(std::function<void()> changed)
{
    // The new record is dropped; a watcher reads it through getLastState().
    return watch([changed = std::move(changed)](const RibbonModel&) { changed(); });
}

EditRibbonModelViewModelFamily& editRibbonModelViewModelProvider()
{
    static EditRibbonModelViewModelFamily family(
        [](const RibbonModel& key) { return std::make_shared<EditRibbonModelViewModel>(key); });
    return family;
}
