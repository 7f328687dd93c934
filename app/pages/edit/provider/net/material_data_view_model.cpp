/*
 * Feeds the picture dialog with materials, one page at a time, and handles picks and favourites.
 * The paging controller asks for a page, loadNextPage notes the current generation and loadData
 * takes the rows from the local history or the service. A category change or a search sets m_page
 * back to 1 and refreshes the controller, after which replies of an older generation are dropped.
 * m_cancel holds the token of the latest service request, and setTypeId uses its presence to
 * choose between an immediate and a delayed switch.
 */
#include "pages/edit/provider/net/material_data_view_model.h"

#include "common/clock/clock.h"
#include "manager/database/hive_manager.h"
#include "manager/net/cancel_token.h"
#include "manager/net/net_service_material_vip.h"
#include "pages/edit/provider/net/catalogue_history.h"
#include "pages/edit/provider/net/catalogue_services.h"
#include "tool/file/file_tool_ex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool isRemote(const QString& image)
{
    // Matches http and https addresses alike; other values are treated as paths on disk.
    return image.startsWith(QLatin1String("http"));
}

QString deviceModelName(const QString& device)
{
    // The part before the first comma: "A1,B2" gives "A1", and a text without a comma is returned
    // whole.
    return device.section(QLatin1Char(','), 0, 0);
}

} // namespace

MaterialDataViewModel::MaterialDataViewModel()
{
    // The page number offered by the controller is ignored; m_page decides which page is loaded.
    m_paging.addPageRequestListener([this](int) { loadNextPage(); });
    onDispose([this, alive = m_alive] {
        *alive = false;
        m_switch.cancel();
        if (m_cancel)
            m_cancel->cancel();
    });
}

// The hook reaches the members, so it runs while they are alive.
MaterialDataViewModel::~MaterialDataViewModel()
{
    dispose();
}

MateriaDataModel MaterialDataViewModel::addLocalImagePlaceholder()
{
    MateriaDataModel m;
    m.image = QStringLiteral("add_local_image");
    return m;
}

MaterialDataState MaterialDataViewModel::build()
{
    MaterialDataState s;
    // Designers start in their own category, everyone else with the default typeId of the state.
    if (catalogueServices().isDesigner())
        s.typeId = CatalogueIds::kMyDesign;
    return s;
}

std::optional<bool> MaterialDataViewModel::favoriteReply(qint64 id) const
{
    // Tells whether the service accepted the last toggle of this id, not whether the material is a
    // favourite now. No value means that no reply has come yet.
    if (!m_favoriteReplies.contains(id))
        return std::nullopt;
    return m_favoriteReplies.value(id);
}

void MaterialDataViewModel::loadNextPage()
{
    const int page = m_page;
    const qint64 type = state().typeId;
    const int generation = m_paging.generation();
    std::weak_ptr<bool> alive = m_alive;
    loadData(page, [this, alive, page, type, generation](ModelResult<QList<MateriaDataModel>> rows) {
        // A reply asked for before a refresh (search, category change) belongs to an old list.
        if (alive.expired() || !*alive.lock() || generation != m_paging.generation())
            return;
        if (!rows.ok()) {
            // m_page is not advanced, so another request after the error loads the same page.
            m_paging.setError(rows.error().message);
            return;
        }
        QList<MateriaDataModel> list = *rows;
        if (type == CatalogueIds::kAll && page == 1)
            list.prepend(addLocalImagePlaceholder());
        m_page = page + 1;
        // The placeholder counts towards the page size: 39 rows on page 1 of the full list make 40
        // and still lead to page 2, while 38 make 39 and end the list. History comes in one piece,
        // so its first page is also its last.
        if (type == CatalogueIds::kHistory || list.size() < kPageSize)
            m_paging.appendLastPage(list);
        else
            m_paging.appendPage(list, m_page);
    });
}

void MaterialDataViewModel::loadData(int page, std::function<void(ModelResult<QList<MateriaDataModel>>)> done)
{
    const CatalogueServices& s = catalogueServices();
    const qint64 type = state().typeId;
    if (type == CatalogueIds::kHistory) {
        // History needs no request. With no token left, the next category change is applied
        // without delay.
        m_cancel.reset();
        QList<MateriaDataModel> history;
        if (s.db && s.db->isOpen())
            history = CatalogueHistory::newest(s.db->materials().getAllMateriaDataModel());
        // The answer comes before loadData returns, unlike a reply from the service.
        done(history);
        return;
    }
    if (!s.net) {
        done(QList<MateriaDataModel>{});
        return;
    }
    auto token = std::make_shared<CancelToken>();
    m_cancel = token;
    // The token stays alive until its reply has come.
    auto reply = [token, done = std::move(done)](ModelResult<QList<MateriaDataModel>> rows) { done(std::move(rows)); };
    // The favourites request takes neither the search word nor the printer model.
    if (type == CatalogueIds::kFavorites)
        NetServiceMaterialVip::getMyFavoriteMaterialList(*s.net, token.get(), page, reply);
    else
        NetServiceMaterialVip::getMaterialList(*s.net, token.get(), deviceModelName(s.device()), page, type, m_searchText, reply);
}

void MaterialDataViewModel::setTypeId(const std::function<void()>& askSignIn, qint64 id)
{
    if (id == CatalogueIds::kFavorites && !catalogueServices().user().isSignedIn()) {
        if (askSignIn)
            askSignIn();
        return;
    }
    // Drops a switch still waiting, so the latest choice wins. If 5 and then 7 are chosen within
    // 100 ms after a service request, 5 starts the timer and clears m_cancel; 7 stops that timer,
    // finds no token and is applied at once.
    m_switch.cancel();
    if (!m_cancel) {
        applyType(id);
        return;
    }
    m_cancel->cancel();
    m_cancel.reset();
    update([](MaterialDataState st) {
        st.switching = true;
        return st;
    });
    m_switch.startOnce(kSwitchDelayMs, [this, id] { applyType(id); });
}

void MaterialDataViewModel::applyType(qint64 id)
{
    update([id](MaterialDataState st) {
        st.typeId = id;
        st.switching = false;
        return st;
    });
    // typeId and m_page are set before the refresh, because the page request that follows it reads
    // both.
    m_page = 1;
    m_paging.refresh();
    update([](MaterialDataState st) {
        ++st.revision;
        return st;
    });
}

void MaterialDataViewModel::doSearch(const QString& word)
{
    // The running request is not cancelled here; its reply is dropped by the generation check in
    // loadNextPage.
    m_page = 1;
    m_searchText = word;
    m_paging.refresh();
}

QString MaterialDataViewModel::addToHistory(const MateriaDataModel& material)
{
    const CatalogueServices& s = catalogueServices();
    MateriaDataModel entry = material;
    // A picture from the service is keyed by its id, a picture from disk further down by the
    // digest of its content. The same picture picked from two folders therefore makes one entry.
    entry.localHistotyId = QString::number(material.id);
    if (!isRemote(material.image)) {
        const QString digest = FileToolEX::fileSHA256(material.image);
        if (digest.isEmpty())
            return QStringLiteral("cannot read ") + material.image;
        const QString folder = s.imageHistoryFolder ? s.imageHistoryFolder() : QString();
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return QStringLiteral("no picture history folder");
        const QString suffix = QFileInfo(material.image).suffix();
        const QString target = folder + QLatin1Char('/') + digest + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
        // The same content is the same file: an earlier copy stays.
        if (!QFileInfo::exists(target) && !QFile::copy(material.image, target))
            return QStringLiteral("cannot copy ") + material.image;
        entry.image = target;
        entry.localHistotyId = digest;
    }
    if (!s.db || !s.db->isOpen())
        return QStringLiteral("no local store");
    HiveMaterialEx store = s.db->materials();
    // Removing the earlier entry first keeps one entry per key and gives it the time of the latest
    // pick.
    store.deletMaterial(entry.localHistotyId);
    entry.localAddHistotyTime = appClock().nowMs();
    // Every pick stays stored; the history category shows only the newest.
    if (!store.addMaterial(entry))
        return QStringLiteral("cannot store the history entry");
    return {};
}

void MaterialDataViewModel::collectionMaterial(qint64 id)
{
    const CatalogueServices& s = catalogueServices();
    if (!s.net)
        return;
    if (s.showLoading)
        s.showLoading();
    std::weak_ptr<bool> alive = m_alive;
    NetServiceMaterialVip::collectMaterial(*s.net, id, [this, alive, id](ModelResult<bool> reply) {
        const CatalogueServices& s = catalogueServices();
        // The loading display is dismissed before the alive check, so it goes away even when the
        // dialog was closed while waiting.
        if (s.dismissLoading)
            s.dismissLoading();
        if (alive.expired() || !*alive.lock())
            return;
        const bool accepted = reply.ok() && *reply;
        // Refusals and failed requests are recorded as false, so favoriteReply can report them as
        // well.
        m_favoriteReplies.insert(id, accepted);
        if (!accepted) {
            // The service did not take the toggle: the star stays as it was.
            if (s.toast)
                s.toast(QStringLiteral("TheOperationFailed,pleaseTryAgain"));
            return;
        }
        const bool favourites = state().typeId == CatalogueIds::kFavorites;
        QList<MateriaDataModel> next;
        for (MateriaDataModel m : m_paging.itemList()) {
            // A value of 1 becomes 0 and any other value becomes 1. In the favourites category an
            // entry that is no longer 1 is left out of the new list.
            if (m.id == id)
                m.isMyFavorite = m.isMyFavorite == 1 ? 0 : 1;
            if (favourites && m.isMyFavorite != 1)
                continue;
            next.append(m);
        }
        m_paging.setItemList(next);
    });
}

state::Family<QString, MaterialDataViewModel, state::QtHash<QString>>& materialDataViewModelProvider()
{
    static state::Family<QString, MaterialDataViewModel, state::QtHash<QString>> family(
        [](const QString&) { return std::make_shared<MaterialDataViewModel>(); }, state::Lifetime::AutoDispose);
    return family;
}
