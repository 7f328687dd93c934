#pragma once
// What every element view model offers, whatever its kind: a copy of its element record, the
// element JSON with a given frame, replacing the record (undo and redo), and watching it.
#include "pages/edit/models/base/edit_ribbon_location_model.h"
#include "pages/edit/models/ribbon/ribbon_model.h"
#include "shared/state/subscription.h"

#include <QString>

#include <functional>

class EditRibbonProviderInterface {
public:
    virtual ~EditRibbonProviderInterface() = default;

    // A copy of the record that is the holder's state.
    virtual RibbonModel getLastState() = 0;
    // The element's JSON text from a copy of the state whose x, y, width, height, rotation and
    // isLock come from `frame` (document form); the state stays as it is.
    virtual QString jsonModel(const EditRibbonLocationModel& frame) = 0;
    // Replaces the state with a copy of `model`, a record of the holder's own kind.
    virtual void updateModel(const RibbonModel& model) = 0;
    // Calls `changed` after every change of the state; the holder stays alive while watched.
    virtual state::Subscription watchModel(std::function<void()> changed) = 0;
};

// A copy of the record with x, y, width, height, rotation and isLock from `frame`; a spreadsheet
// record has no frame and is returned as it is.
RibbonModel ribbonModelWithFrame(RibbonModel model, const EditRibbonLocationModel& frame);
