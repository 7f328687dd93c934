#pragma once
// The element holder of a kind whose own view model is not registered: it keeps the record as
// given and applies no rules of the kind.
#include "pages/edit/provider/ribbon/edit_ribbon_provider_interface.h"
#include "shared/state/family.h"

class EditRibbonModelViewModel : public state::Holder<RibbonModel>, public EditRibbonProviderInterface {
public:
    explicit EditRibbonModelViewModel(RibbonModel key) : m_key(std::move(key)) {}

    RibbonModel getLastState() override { return state(); }
    QString jsonModel(const EditRibbonLocationModel& frame) override;
    void updateModel(const RibbonModel& model) override { setState(model); }
    state::Subscription watchModel(std::function<void()> changed) override;

protected:
    RibbonModel build() override { return m_key; }

private:
    RibbonModel m_key;
};

struct RibbonModelHash {
    size_t operator()(const RibbonModel& model) const { return qHash(model); }
};

using EditRibbonModelViewModelFamily = state::Family<RibbonModel, EditRibbonModelViewModel, RibbonModelHash>;
// Keyed by the record (value equality, ribbonUUID included); a holder goes when nobody watches it.
EditRibbonModelViewModelFamily& editRibbonModelViewModelProvider();
