#include "manager/net/net_service_firmware.h"

#include "manager/net/api.h"
#include "manager/net/response_base.h"

namespace NetServiceFirmware {

void verifyForDesk(NetService& net, const QString& versionName, NetDone<VersionModel> done)
{
    const Json body{{"versionName", JsonText::utf8(versionName)}};
    net.post2(APIxFirmware::verifyForDesk(), body,
              decodedReply<VersionModel>(VersionModel{}, [](const QString& text) {
                  return response::decode<VersionModel>(text, [](const Json& data) {
                             return response::take(VersionModel::fromJson(data));
                         }).data.value_or(VersionModel{});
              }, std::move(done)));
}

} // namespace NetServiceFirmware
