#pragma once
// The resource catalogue (clip-art) for the panels and the picker dialog.
#include "pages/edit/provider/net/catalogue_data_view_model.h"
#include "pages/edit/provider/net/catalogue_key.h"
#include "shared/state/family.h"

class ResourceDataViewModel : public CatalogueDataViewModel {
public:
    ResourceDataViewModel() : CatalogueDataViewModel(CatalogueKind::resource) {}
};

// Kept for the run: the panels of a label share the state of its localUUID and device. A
// picker dialog keys its own state by a fresh identifier and removes it when it closes.
state::Family<CatalogueKey, ResourceDataViewModel, CatalogueKeyHash>& resourceDataViewModelProvider();
