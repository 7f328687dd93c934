/*
 * Holds the one set of outside services the catalogues share; installing assigns over that same
 * object, so references handed out earlier show the new set.
 */
#include "pages/edit/provider/net/catalogue_services.h"

namespace {
CatalogueServices& services()
{
    static CatalogueServices s;
    return s;
}
} // namespace

std::vector<state::Subscription> watchCatalogueChanges(std::initializer_list<CatalogueServices::ChangeWatch> watches,
                                                       const std::function<void()>& changed)
{
    std::vector<state::Subscription> subscriptions;
    for (const CatalogueServices::ChangeWatch& watch : watches) {
        // An unset watch is skipped, since calling an empty std::function throws.
        if (watch)
            subscriptions.push_back(watch(changed));
    }
    return subscriptions;
}

void installCatalogueServices(CatalogueServices s)
{
    services() = std::move(s);
}

const CatalogueServices& catalogueServices()
{
    return services();
}
