#pragma once
// The paged items of a frame or resource catalogue for the chosen type and search word, and the
// pick history of that catalogue. FrameDataViewModel and ResourceDataViewModel are its twins.
#include "common/clock/timer.h"
#include "pages/edit/models/net/resource_item.h"
#include "pages/edit/models/net/resource_type.h"
#include "pages/edit/provider/net/catalogue_kind.h"
#include "shared/paging/paging_controller.h"
#include "shared/state/holder.h"

#include <memory>

class CancelToken;

struct CatalogueDataState {
    ResourceType selectTypeModel;
    // A type change is under way: the last request was cancelled and the grid is reset soon.
    bool switching = false;
    int revision = 0;
    bool operator==(const CatalogueDataState&) const = default;
};

class CatalogueDataViewModel : public state::Holder<CatalogueDataState> {
public:
    static constexpr int kPageSize = 80;
    static constexpr qint64 kSwitchDelayMs = 100;

    explicit CatalogueDataViewModel(CatalogueKind kind);
    ~CatalogueDataViewModel() override;

    CatalogueKind kind() const { return m_kind; }
    PagingController<ResourceItem>& pagingController() { return m_paging; }
    ResourceType selectTypeModel() { return state().selectTypeModel; }
    QString searchText() const { return m_searchText; }

    void loadNextPage();
    void updateSelectTypeModel(const ResourceType& type);
    void doSearch(const QString& word);
    // Moves the item to the front of this catalogue's history, which keeps every earlier pick;
    // false when it cannot be stored.
    bool addToHistory(const ResourceItem& item);

protected:
    CatalogueDataState build() override;

private:
    void loadData(int page, std::function<void(ModelResult<QList<ResourceItem>>)> done);
    void applyType(const ResourceType& type);

    CatalogueKind m_kind;
    PagingController<ResourceItem> m_paging;
    int m_page = 1;
    QString m_searchText;
    std::shared_ptr<CancelToken> m_cancel;
    Timer m_switch;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
