/*
 * Maps an element kind to the factory that makes its view model; a factory has to be set before
 * the read() that should use it.
 */
#include "pages/edit/provider/ribbon/edit_ribbon_providers.h"

#include "pages/edit/provider/ribbon/edit_ribbon_model_view_model.h"

void EditRibbonProviders::setFactory(RibbonType type, RibbonProviderFactory factory)
{
    m_factories[type] = std::move(factory);
}

std::shared_ptr<EditRibbonProviderInterface> EditRibbonProviders::read(const RibbonProviderRequest& request) const
{
    const auto it = m_factories.find(ribbonTypeOf(request.model));
    // An empty factory counts as none, since calling an empty std::function throws.
    if (it != m_factories.end() && it->second)
        return it->second(request);
    return editRibbonModelViewModelProvider().read(request.model);
}

EditRibbonProviders& editRibbonProviders()
{
    static EditRibbonProviders registry;
    return registry;
}
