#pragma once
// The version check of the firmware area.
#include "manager/net/net_operation.h"
#include "pages/home/model/version_model.h"

namespace NetServiceFirmware {

// The newest desktop version; the default record when the service gives nothing.
void verifyForDesk(NetService& net, const QString& versionName, NetDone<VersionModel> done);

} // namespace NetServiceFirmware
