/*
 * Runs the paging cycle for lists whose subclasses supply loadData. loadNextPage checks
 * canLoadMore, then calls requestPage at once or through the delay timer, and pageArrived merges
 * the answer into the state and decides whether the list goes on. The page number, the in-flight
 * flag, the seen ids and the count of filtered pages live beside the published state and must be
 * reset together with it, as reloadData does. The generation in the state ties an answer to the
 * list it was asked for.
 */
#include "pages/template_widget/provider/paged_template_view_model.h"

#include "common/log/llog.h"
#include "pages/edit/models/base/record_support.h"

#include <algorithm>

PagedTemplateViewModel::PagedTemplateViewModel(TemplateLibraryContext context, int pageSize)
    : m_context(std::move(context))
    , m_pageSize(pageSize)
{
}

PagedTemplateViewModel::~PagedTemplateViewModel() = default;

// The error status does not block: the failed page was not counted, so the next call asks for it
// again.
bool PagedTemplateViewModel::canLoadMore()
{
    const PagedTemplates::Status status = state().status;
    return !m_inFlight && !m_delay.isActive() && status != PagedTemplates::Status::lastPage;
}

void PagedTemplateViewModel::loadNextPage()
{
    if (!canLoadMore())
        return;
    // The wait doubles from 250 ms: after one emptied page 250, then 500, 1000 and 2000, and 4000
    // from the fifth on. The shift stops at 8, which keeps the value from overflowing before the
    // upper limit is applied.
    if (m_filteredPagesInRow > 0) {
        // The filter emptied the last pages: the next one waits, so a filter that matches
        // nothing cannot drive the grid to ask without pause.
        const qint64 delay = std::min(kMaxFilteredPageDelayMs, kFilteredPageDelayMs << std::min(m_filteredPagesInRow - 1, 8));
        m_delay.startOnce(delay, [this] { requestPage(); });
        return;
    }
    requestPage();
}

void PagedTemplateViewModel::requestPage()
{
    // Set before the state is published, so a watcher that reacts by asking for more is turned
    // away by canLoadMore.
    m_inFlight = true;
    PagedTemplates next = state();
    next.status = PagedTemplates::Status::loading;
    next.error.clear();
    setState(next);
    const quint64 generation = next.generation;
    std::weak_ptr<int> alive = m_alive;
    loadData(m_page, [this, alive, generation](ModelResult<QList<TemplateDetails>> rows) {
        if (alive.expired())
            return;
        pageArrived(generation, std::move(rows));
    });
}

void PagedTemplateViewModel::pageArrived(quint64 generation, ModelResult<QList<TemplateDetails>> rows)
{
    // This must come before m_inFlight is cleared: after a reload the flag belongs to the newer
    // request, and clearing it here would let a second one start beside it.
    if (generation != state().generation)
        return;  // asked before the last reload
    m_inFlight = false;
    PagedTemplates next = state();
    // On failure the loaded labels, the page number and the filtered count stay as they were.
    if (!rows) {
        next.status = PagedTemplates::Status::error;
        next.error = rows.error().message;
        setState(std::move(next));
        return;
    }
    const QList<TemplateDetails>& page = *rows;
    // A page of rows that all came before means a service that repeats itself: the list ends.
    const bool repeated = !page.isEmpty() && std::all_of(page.begin(), page.end(), [this](const TemplateDetails& row) {
        // Rows with id 0 cannot be told apart, so a page holding one is not taken as repeated.
        return row.id != 0 && m_seenIds.contains(row.id);
    });
    // Must follow the test above, or a page would find its own ids and look repeated.
    for (const TemplateDetails& row : page)
        m_seenIds.insert(row.id);
    const QList<TemplateModel> shown =
        repeated ? QList<TemplateModel>() : TemplateFilter::fliterModel(corverTemplateDetailsToTemplateModel(page),
                                                                        m_context.filterInput());
    ++m_page;
    // Counts pages in a row that added no label; one label that passes sets it back to 0 and the
    // next page is asked for without a wait.
    m_filteredPagesInRow = shown.isEmpty() ? m_filteredPagesInRow + 1 : 0;
    next.items.append(shown);
    // Counts the rows as delivered, not those the filter kept: with a page size of 40, 40 rows of
    // which 3 pass go on, while 39 rows end the list.
    const bool last = page.size() < m_pageSize || repeated;
    if (repeated)
        llog().w(QStringLiteral("The service repeated page %1; the list ends there").arg(m_page - 1));
    next.status = last ? PagedTemplates::Status::lastPage : PagedTemplates::Status::idle;
    setState(std::move(next));
}

// The timer is cancelled first, since a waiting one would make canLoadMore refuse the request at
// the end. A request still running is not stopped; the raised generation makes pageArrived drop
// its answer.
void PagedTemplateViewModel::reloadData()
{
    m_delay.cancel();
    m_inFlight = false;
    m_page = 1;
    m_filteredPagesInRow = 0;
    m_seenIds.clear();
    PagedTemplates next;
    next.generation = state().generation + 1;
    setState(std::move(next));
    loadNextPage();
}

// Fields not set here keep the values of makeTemplateModel. The localUUID is new at each
// conversion, so the same row has another one after a reload, while its id stays the same.
QList<TemplateModel> corverTemplateDetailsToTemplateModel(const QList<TemplateDetails>& rows)
{
    QList<TemplateModel> labels;
    labels.reserve(rows.size());
    for (const TemplateDetails& row : rows) {
        TemplateModel label = makeTemplateModel();
        label.id = row.id;
        label.device = row.device;
        label.userId = row.userId;
        label.name = row.name;
        label.paperType = row.paperType;
        label.paperCode = row.paperCode;
        label.width = row.width;
        label.height = row.height;
        label.cableLength = row.cableLength;
        label.cableRotation = row.cableRotation;
        label.isCable = row.isCable;
        label.isLengthFixed = row.isLengthFixed;
        label.preview = row.preview;
        label.ribbonData = row.ribbonData;
        label.rotation = row.rotation;
        label.createTime = row.createTime;
        label.updateTime = row.updateTime;
        label.updateTimeStamp = row.updateTimeStamp;
        label.version = row.version;
        label.gap = row.gap;
        label.hasBg = row.hasBg ? 1 : 0;
        label.localUUID = RecordSupport::newUUID();
        label.localStorageType = 2;
        labels.append(std::move(label));
    }
    return labels;
}
