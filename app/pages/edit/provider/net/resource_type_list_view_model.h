#pragma once
// The type tabs of a frame or resource catalogue for the selected printer model: "history",
// "我的设计" for designers, "all_tag", then the service's types.
#include "pages/edit/models/net/resource_type.h"
#include "pages/edit/provider/net/catalogue_kind.h"
#include "shared/state/family.h"

#include <QList>

#include <vector>

struct ResourceTypeListState {
    bool loading = true;
    QList<ResourceType> types;
    bool operator==(const ResourceTypeListState&) const = default;
};

class ResourceTypeListViewModel : public state::Holder<ResourceTypeListState> {
public:
    explicit ResourceTypeListViewModel(CatalogueKind kind);

    // The fixed tabs in front of the service's.
    static QList<ResourceType> withFixedTypes(QList<ResourceType> service, bool designer);

protected:
    ResourceTypeListState build() override;

private:
    CatalogueKind m_kind;
    std::vector<state::Subscription> m_changeWatches;
};

// Released when no panel or dialog watches them.
state::Single<ResourceTypeListViewModel>& getFrameTypeListProvider();
state::Single<ResourceTypeListViewModel>& getResourceTypeListProvider();
