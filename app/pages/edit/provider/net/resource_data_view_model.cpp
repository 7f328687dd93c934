/*
 * Hands out one process-wide family that makes a ResourceDataViewModel per CatalogueKey; the
 * factory ignores the key's contents.
 */
#include "pages/edit/provider/net/resource_data_view_model.h"

state::Family<CatalogueKey, ResourceDataViewModel, CatalogueKeyHash>& resourceDataViewModelProvider()
{
    static state::Family<CatalogueKey, ResourceDataViewModel, CatalogueKeyHash> family(
        [](const CatalogueKey&) { return std::make_shared<ResourceDataViewModel>(); }, state::Lifetime::KeepAlive);
    return family;
}
