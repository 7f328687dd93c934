/*
 * Fetches fonts through NetServiceTemplate and reduces each ModelResult to an optional, so a
 * caller learns that a request failed but not why.
 */
#include "pages/edit/provider/net/net_font_service.h"

#include "manager/net/net_service_resource.h"

void NetFontService::fontPage(int pageNo, int, std::function<void(std::optional<QList<FontModel>>)> done)
{
    // The service's page size is fixed at the catalogue's 40.
    NetServiceTemplate::getFontList(m_net, pageNo, [done = std::move(done)](ModelResult<QList<FontModel>> rows) {
        done(rows.ok() ? std::optional<QList<FontModel>>(std::move(rows).value()) : std::nullopt);
    });
}

void NetFontService::fontByName(const QString& name, std::function<void(std::optional<FontModel>)> done)
{
    // A good reply can itself hold no font, so nullopt means either that or a failed request.
    NetServiceTemplate::getFontModel(m_net, name, [done = std::move(done)](ModelResult<std::optional<FontModel>> record) {
        done(record.ok() ? *record : std::nullopt);
    });
}
