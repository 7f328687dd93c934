#pragma once
// A label list that the service delivers page by page (the cloud and the system lists): the
// grid asks for the next page near its end; each page is converted, filtered and sorted by
// itself and appended. One request runs at a time; the list ends at a short, empty or repeated
// page; pages that the filter empties are followed more and more slowly; answers to requests
// made before the last reload are dropped.
#include "manager/net/net_operation.h"
#include "pages/template_widget/model/template_details.h"
#include "pages/template_widget/provider/paged_templates.h"
#include "pages/template_widget/provider/template_library_context.h"
#include "shared/state/holder.h"
#include "common/clock/timer.h"

#include <QSet>

#include <memory>

class PagedTemplateViewModel : public state::Holder<PagedTemplates> {
public:
    // The wait before the next page after one that the filter emptied, doubling each time.
    static constexpr qint64 kFilteredPageDelayMs = 250;
    static constexpr qint64 kMaxFilteredPageDelayMs = 4000;

    PagedTemplateViewModel(TemplateLibraryContext context, int pageSize);
    ~PagedTemplateViewModel() override;

    int page() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    bool canLoadMore();
    // The grid's request for the next page; nothing while one runs or waits, or after the end.
    void loadNextPage();
    // Page 1 again, the loaded labels dropped.
    void reloadData();

    const TemplateLibraryContext& context() const { return m_context; }

protected:
    PagedTemplates build() override { return {}; }
    // One page request; rows come back through `done`.
    virtual void loadData(int page, NetDone<QList<TemplateDetails>> done) = 0;

private:
    void requestPage();
    void pageArrived(quint64 generation, ModelResult<QList<TemplateDetails>> rows);

    TemplateLibraryContext m_context;
    int m_pageSize;
    int m_page = 1;
    bool m_inFlight = false;
    int m_filteredPagesInRow = 0;
    QSet<qint64> m_seenIds;
    Timer m_delay;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// Service rows as documents of the service (localStorageType 2), each with a fresh localUUID.
QList<TemplateModel> corverTemplateDetailsToTemplateModel(const QList<TemplateDetails>& rows);
