#pragma once
// The part every typed element view model shares: its state is the element's record, first the
// record it was made for, and it offers the element view-model contract over that record.
#include "pages/edit/provider/ribbon/edit_ribbon_provider_interface.h"
#include "shared/state/family.h"
#include "shared/state/qt_hash.h"

template <class Model>
class RibbonRecordViewModel : public state::Holder<Model>, public EditRibbonProviderInterface {
public:
    explicit RibbonRecordViewModel(Model key) : m_key(std::move(key)) {}

    const Model& key() const { return m_key; }
    // A copy of the record, typed.
    Model lastState() { return this->state(); }

    RibbonModel getLastState() override { return lastState(); }
    QString jsonModel(const EditRibbonLocationModel& frame) override;
    // A record of another kind is logged and ignored.
    void updateModel(const RibbonModel& model) override;
    void updateModel(const Model& model) { this->setState(model); }
    state::Subscription watchModel(std::function<void()> changed) override;

protected:
    Model build() override { return m_key; }
    // Replaces the state by a copy changed by `edit`.
    template <class Edit>
    void change(Edit&& edit)
    {
        Model next = this->state();
        edit(next);
        this->setState(std::move(next));
    }

private:
    Model m_key;
};

// Families of the typed view models: keyed by the record (value equality, ribbonUUID included);
// a holder goes when nobody watches it.
template <class Model, class ViewModel>
using RibbonRecordFamily = state::Family<Model, ViewModel, state::QtHash<Model>>;
