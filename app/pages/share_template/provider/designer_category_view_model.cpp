/*
 * Loads the template type list through a replaceable service source and publishes it as view
 * state. The holder starts out loading, and the service's answer later turns that into a list or a
 * failure.
 */
#include "pages/share_template/provider/designer_category_view_model.h"

#include "manager/net/net_service_template.h"

namespace {

std::function<NetService*()>& service()
{
    static std::function<NetService*()> net = [] { return &NetService::instance(); };
    return net;
}

} // namespace

DesignerCategoryState DesignerCategoryViewModel::build()
{
    if (!m_net)
        return {{}, false, true};
    // The answer may come after this holder is destroyed; the token is tested before `this` is
    // touched.
    std::weak_ptr<int> alive = m_alive;
    NetServiceTemplate::getDeskTemplateTypeList(*m_net, [this, alive](ModelResult<QList<CategoryModel>> types) {
        if (alive.expired())
            return;
        setState(types ? DesignerCategoryState{*types, false, false} : DesignerCategoryState{{}, false, true});
    });
    return {};
}

state::Single<DesignerCategoryViewModel>& designerCategoryViewModelProvider()
{
    // The source is called when the holder is made, so replacing it later does not change that
    // holder's client.
    static state::Single<DesignerCategoryViewModel> provider([] { return std::make_shared<DesignerCategoryViewModel>(service()()); });
    return provider;
}

void setDesignerCategoryService(std::function<NetService*()> net)
{
    service() = std::move(net);
}
