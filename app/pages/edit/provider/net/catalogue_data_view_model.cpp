/*
 * Feeds a paged grid with the frames or resources of one catalogue and records picks in its stored
 * history. A page request from the paging controller runs loadNextPage, whose reply is accepted
 * only in the generation it was asked for. A type change or a search sets the page back to 1 and
 * refreshes the controller, so that loading starts over.
 */
#include "pages/edit/provider/net/catalogue_data_view_model.h"

#include "common/clock/clock.h"
#include "manager/database/hive_manager.h"
#include "manager/net/cancel_token.h"
#include "manager/net/net_service_resource.h"
#include "pages/edit/provider/net/catalogue_history.h"
#include "pages/edit/provider/net/catalogue_services.h"

CatalogueDataViewModel::CatalogueDataViewModel(CatalogueKind kind)
    : m_kind(kind)
{
    // The page number handed over is ignored: m_page decides what to load and moves on only after
    // a good reply, so a failed page is asked for again under the same number.
    m_paging.addPageRequestListener([this](int) { loadNextPage(); });
    onDispose([this, alive = m_alive] {
        *alive = false;
        // Stops the delayed type change, whose callback uses this object.
        m_switch.cancel();
        if (m_cancel)
            m_cancel->cancel();
    });
}

// The hook reaches the members, so it runs while they are alive.
CatalogueDataViewModel::~CatalogueDataViewModel()
{
    dispose();
}

CatalogueDataState CatalogueDataViewModel::build()
{
    CatalogueDataState s;
    if (catalogueServices().isDesigner())
        s.selectTypeModel.id = CatalogueIds::kMyDesign;
    return s;
}

void CatalogueDataViewModel::loadNextPage()
{
    const int page = m_page;
    const qint64 type = state().selectTypeModel.id;
    const int generation = m_paging.generation();
    std::weak_ptr<bool> alive = m_alive;
    loadData(page, [this, alive, page, type, generation](ModelResult<QList<ResourceItem>> rows) {
        // A reply asked for before a refresh (search, type change) belongs to an old grid.
        if (alive.expired() || !*alive.lock() || generation != m_paging.generation())
            return;
        if (!rows.ok()) {
            m_paging.setError(rows.error().message);
            return;
        }
        m_page = page + 1;
        // The history comes whole in one go, and fewer than 80 rows mean the end; exactly 80 lead
        // to one more request, which may bring nothing.
        if (type == CatalogueIds::kHistory || rows->size() < kPageSize)
            m_paging.appendLastPage(*rows);
        else
            m_paging.appendPage(*rows, m_page);
    });
}

void CatalogueDataViewModel::loadData(int page, std::function<void(ModelResult<QList<ResourceItem>>)> done)
{
    const CatalogueServices& s = catalogueServices();
    const qint64 type = state().selectTypeModel.id;
    const bool frames = m_kind == CatalogueKind::frame;
    if (type == CatalogueIds::kHistory) {
        // The history needs no request, so with no token left the next type change applies at
        // once.
        m_cancel.reset();
        QList<ResourceItem> history;
        if (s.db && s.db->isOpen())
            history = CatalogueHistory::newest(s.db->resources().getAllResourceModel(frames));
        done(history);
        return;
    }
    if (!s.net) {
        done(QList<ResourceItem>{});
        return;
    }
    auto token = std::make_shared<CancelToken>();
    m_cancel = token;
    // Keeps the text before the first comma: "A,B" gives "A", and a name without a comma stays
    // whole.
    const QString model = s.device().section(QLatin1Char(','), 0, 0);
    // The token stays alive until its reply has come.
    auto reply = [token, done = std::move(done)](ModelResult<QList<ResourceItem>> rows) { done(std::move(rows)); };
    if (frames)
        NetServiceTemplate::getFrameList(*s.net, token.get(), model, page, type, m_searchText, reply);
    else
        NetServiceTemplate::getResourceList(*s.net, token.get(), model, page, type, m_searchText, reply);
}

void CatalogueDataViewModel::updateSelectTypeModel(const ResourceType& type)
{
    // Stops a pending change, which would otherwise put the older type back over this one.
    m_switch.cancel();
    // The token stays set after its reply has come, so the wait also follows a finished request; a
    // second pick during the wait finds none and applies at once.
    if (!m_cancel) {
        applyType(type);
        return;
    }
    m_cancel->cancel();
    m_cancel.reset();
    update([&](CatalogueDataState st) {
        st.selectTypeModel = type;
        st.switching = true;
        return st;
    });
    m_switch.startOnce(kSwitchDelayMs, [this, type] { applyType(type); });
}

void CatalogueDataViewModel::applyType(const ResourceType& type)
{
    update([&](CatalogueDataState st) {
        st.selectTypeModel = type;
        st.switching = false;
        return st;
    });
    // Set before the refresh, so a load it starts asks for the first page.
    m_page = 1;
    m_paging.refresh();
    update([](CatalogueDataState st) {
        ++st.revision;
        return st;
    });
}

void CatalogueDataViewModel::doSearch(const QString& word)
{
    m_page = 1;
    m_searchText = word;
    m_paging.refresh();
}

bool CatalogueDataViewModel::addToHistory(const ResourceItem& item)
{
    const CatalogueServices& s = catalogueServices();
    if (!s.db || !s.db->isOpen())
        return false;
    HiveResourceEx store = s.db->resources();
    // Removes the item's earlier entry first, so a repeated pick is stored anew with the current
    // time.
    store.deletResource(item.id, item.isFrame);
    ResourceItem entry = item;
    entry.localAddHistotyTime = appClock().nowMs();
    // Every pick stays stored; the history tab shows only the newest.
    return store.addResource(entry);
}
