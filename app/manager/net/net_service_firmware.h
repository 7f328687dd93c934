#pragma once
// The version check of the firmware area.
#include "manager/net/net_operation.h"
#include "pages/home/model/version_model.h"

namespace NetServiceFirmware {

// The newest desktop version; the default record when the service gives nothing.
// The version check asks with askForDesk, which tells a missing answer from the default record.
void verifyForDesk(NetService& net, const QString& versionName, NetDone<VersionModel> done);
// The same question, telling no answer (the service not reached, or refusing) apart from an
// answer: nullopt for the former.
void askForDesk(NetService& net, const QString& versionName, std::function<void(std::optional<VersionModel>)> done);

} // namespace NetServiceFirmware
