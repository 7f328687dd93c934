#include "pages/edit/provider/net/catalogue_services.h"

namespace {
CatalogueServices& services()
{
    static CatalogueServices s;
    return s;
}
} // namespace

void installCatalogueServices(CatalogueServices s)
{
    services() = std::move(s);
}

const CatalogueServices& catalogueServices()
{
    return services();
}
