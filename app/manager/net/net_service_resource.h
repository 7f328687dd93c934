#pragma once
// The catalogue operations of the template area: resource and frame types and pages, and the
// online fonts.
#include "manager/net/net_operation.h"
#include "pages/edit/models/net/font_model.h"
#include "pages/edit/models/net/resource_item.h"
#include "pages/edit/models/net/resource_type.h"

#include <optional>

namespace NetServiceTemplate {

void getResourceTypeList(NetService& net, const QString& deviceName, NetDone<QList<ResourceType>> done);
void getFrameTypeList(NetService& net, const QString& deviceName, NetDone<QList<ResourceType>> done);
void getResourceList(NetService& net, CancelToken* cancel, const QString& deviceName, int pageNo, qint64 typeId,
                     const QString& word, NetDone<QList<ResourceItem>> done);
// Every row comes back marked as a frame.
void getFrameList(NetService& net, CancelToken* cancel, const QString& deviceName, int pageNo, qint64 typeId,
                  const QString& word, NetDone<QList<ResourceItem>> done);
void getFontList(NetService& net, int pageNo, NetDone<QList<FontModel>> done);
// The service's record of a font by name; none when it has none.
void getFontModel(NetService& net, const QString& name, NetDone<std::optional<FontModel>> done);

} // namespace NetServiceTemplate
