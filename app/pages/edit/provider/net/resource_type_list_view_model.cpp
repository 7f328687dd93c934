/*
 * Builds the tabs of a frame or resource catalogue: build() returns a loading state at once, and
 * the reply later replaces it through setState with the fixed tabs put in front. A failed request,
 * or no service client, delivers an empty list, so loading still ends and the fixed tabs appear.
 * The two providers differ only in the kind they pass.
 */
#include "pages/edit/provider/net/resource_type_list_view_model.h"

#include "manager/net/net_service_resource.h"
#include "pages/edit/provider/net/catalogue_ids.h"
#include "pages/edit/provider/net/catalogue_services.h"

#include <QCoreApplication>
#include <QMetaObject>

ResourceTypeListViewModel::ResourceTypeListViewModel(CatalogueKind kind)
    : m_kind(kind)
{
}

QList<ResourceType> ResourceTypeListViewModel::withFixedTypes(QList<ResourceType> service, bool designer)
{
    // Each prepend goes to the very front, so the tabs are added in reverse of their final order.
    service.prepend({CatalogueIds::kAll, QStringLiteral("all_tag")});
    if (designer)
        service.prepend({CatalogueIds::kMyDesign, QStringLiteral("我的设计")});
    service.prepend({CatalogueIds::kHistory, QStringLiteral("history")});
    return service;
}

ResourceTypeListState ResourceTypeListViewModel::build()
{
    const CatalogueServices& s = catalogueServices();
    const bool designer = s.isDesigner();
    // The tabs are asked for again for a new printer model; a reply to an earlier build is dropped.
    m_changeWatches = watchCatalogueChanges({s.watchPrinterModel}, [this] { invalidate(); });
    // Each build owns its flag, and the reply holds it only weakly: once the build is disposed,
    // the flag is false or gone and the state is left alone.
    auto live = std::make_shared<bool>(true);
    onDispose([live] { *live = false; });
    std::weak_ptr<bool> alive = live;
    auto deliver = [this, alive, designer](QList<ResourceType> types) {
        if (alive.expired() || !*alive.lock())
            return;
        setState({false, withFixedTypes(std::move(types), designer)});
    };
    auto reply = [deliver](ModelResult<QList<ResourceType>> types) { deliver(types.ok() ? *types : QList<ResourceType>{}); };
    // Queued, so deliver runs from the event loop instead of calling setState inside build().
    if (!s.net)
        QMetaObject::invokeMethod(QCoreApplication::instance(), [deliver] { deliver({}); }, Qt::QueuedConnection);
    else if (m_kind == CatalogueKind::frame)
        NetServiceTemplate::getFrameTypeList(*s.net, s.device(), reply);
    else
        NetServiceTemplate::getResourceTypeList(*s.net, s.device(), reply);
    return {};
}

state::Single<ResourceTypeListViewModel>& getFrameTypeListProvider()
{
    static state::Single<ResourceTypeListViewModel> provider(
        [] { return std::make_shared<ResourceTypeListViewModel>(CatalogueKind::frame); }, state::Lifetime::AutoDispose);
    return provider;
}

state::Single<ResourceTypeListViewModel>& getResourceTypeListProvider()
{
    static state::Single<ResourceTypeListViewModel> provider(
        [] { return std::make_shared<ResourceTypeListViewModel>(CatalogueKind::resource); }, state::Lifetime::AutoDispose);
    return provider;
}
