/*
 * Implements FontService by forwarding to a NetService held by reference, so that client must
 * outlive this object; results come back through the callbacks.
 */
#pragma once
// The font catalogue's service over the app's service client.
#include "pages/edit/provider/net/font_catalog_services.h"

class NetService;

class NetFontService : public FontService {
public:
    explicit NetFontService(NetService& net) : m_net(net) {}

    void fontPage(int pageNo, int pageSize, std::function<void(std::optional<QList<FontModel>>)> done) override;
    void fontByName(const QString& name, std::function<void(std::optional<FontModel>)> done) override;

private:
    NetService& m_net;
};
