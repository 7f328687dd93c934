#pragma once
// The sharing area of the service: storage credentials on a signed request, share codes and
// shared labels by code.
#include "manager/net/net_encryption.h"
#include "manager/net/net_operation.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/share_template/model/ali_yun_oss_model.h"
#include "pages/share_template/model/share_code_by_dev_id_model.h"
#include "pages/share_template/model/share_code_by_id_model.h"

#include <optional>

namespace NetServiceShare {

// Temporary storage credentials; none when the request failed or could not be signed.
void getAliSTS(NetService& net, const QString& devId, NetDone<std::optional<AliYunOssModel>> done,
               const SigningKeys& keys = SigningKeys::fromBuild());
// The share text holding the code; "" on failure.
void getShareCodeById(NetService& net, const ShareCodeByIdModel& request, NetDone<QString> done);
void getShareCodeByDevId(NetService& net, const ShareCodeByDevIdModel& request, NetDone<QString> done);
// The shared label; none on failure or for a code that is no share code.
void getShareTemplate(NetService& net, const QString& code, NetDone<std::optional<TemplateModel>> done);

} // namespace NetServiceShare
