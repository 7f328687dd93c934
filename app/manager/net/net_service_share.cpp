/*
 * Obtains storage credentials with a signed request, asks for share codes, and loads a shared
 * label by its code. Input that cannot be signed or put into an address is turned away before any
 * request is made, and done then gets the same empty result as after a failed request. Replies are
 * decoded when they arrive, by lambdas that hold no reference to the arguments of the call.
 */
#include "manager/net/net_service_share.h"

#include "common/clock/clock.h"
#include "common/log/llog.h"
#include "manager/net/api.h"
#include "manager/net/path_segment.h"
#include "manager/net/net_service_template.h"
#include "manager/net/response_base.h"
#include "pages/share_template/model/ali_yun_oss_model_response.h"
#include "pages/template_widget/model/net_template_info_req.h"

namespace NetServiceShare {
namespace {

// Decoder of both share code requests; a reply without data gives the same empty text as a failed
// request.
QString shareText(const QString& text)
{
    llog().d(QStringLiteral("请求链接:") + text);
    return response::decode<QString>(text, response::asString).data.value_or(QString());
}

} // namespace

void getAliSTS(NetService& net, const QString& devId, NetDone<std::optional<AliYunOssModel>> done, const SigningKeys& keys)
{
    // The clock is read once: the signature is computed over this timestamp and the query carries
    // it too, so a second reading could send a time that the signature does not match.
    const qint64 timestamp = appClock().nowMs();
    const EncryptionResult signature = net_encryption::encryption(timestamp, keys);
    // Without a signature the request is dropped here, and the reason goes to the log, not to the
    // caller.
    if (!signature.ok()) {
        llog().e(QStringLiteral("getAliSTS: ") + signature.error);
        return deliverEmpty<std::optional<AliYunOssModel>>(net, std::nullopt, std::move(done));
    }
    // The device identifier travels in the query as it stands, so it must be a plain identifier.
    if (!pathSegment(devId, SegmentRule::code) || !pathSegment(keys.appId, SegmentRule::code)) {
        llog().e(QStringLiteral("getAliSTS: the device identifier is not a plain identifier"));
        return deliverEmpty<std::optional<AliYunOssModel>>(net, std::nullopt, std::move(done));
    }
    // The query is already part of this text, so get2 is called without query options.
    const QString path = QStringLiteral("/api/share/getAliSTS?")
                         + net_encryption::signedQuery(keys.appId, devId, signature.value, timestamp);
    // The reply holds credentials: it is never logged.
    net.get2(path, decodedReply<std::optional<AliYunOssModel>>(std::nullopt, [](const QString& text) {
                 // The text is parsed first and the model built from the parsed object; the name
                 // passed along is that of the expected response.
                 const Json root = JsonText::parseObject(text, "AliYunOssModelResponse");
                 return std::optional<AliYunOssModel>(JsonText::take(AliYunOssModelResponse::fromJson(root)).data);
             }, std::move(done)));
}

void getShareCodeById(NetService& net, const ShareCodeByIdModel& request, NetDone<QString> done)
{
    // The body is written out key by key here, while the request by device identifier relies on
    // its model's toMap.
    const Json body{{"templateId", JsonText::utf8(request.templateId)},
                    {"dev", JsonText::utf8(request.dev)},
                    {"devId", JsonText::utf8(request.devId)}};
    net.post2(QStringLiteral("/api/share/v2/getShareCodeById"), body,
              decodedReply<QString>(QString(), shareText, std::move(done)));
}

void getShareCodeByDevId(NetService& net, const ShareCodeByDevIdModel& request, NetDone<QString> done)
{
    net.post2(QStringLiteral("/api/share/getShareCodeByDevId"), request.toMap(),
              decodedReply<QString>(QString(), shareText, std::move(done)));
}

void getShareTemplate(NetService& net, const QString& code, NetDone<std::optional<TemplateModel>> done)
{
    const std::optional<QString> path = APIxShare::getShareTemplate(code);
    // A code that yields no path never reaches the service. The caller gets nullopt, as for a
    // label that could not be loaded, and the log line leaves out the code itself.
    if (!path) {
        llog().w(QStringLiteral("getShareTemplate: not a share code"));
        return deliverEmpty<std::optional<TemplateModel>>(net, std::nullopt, std::move(done));
    }
    net.get2(*path, decodedReply<std::optional<TemplateModel>>(std::nullopt, [](const QString& text) {
                 llog().d(QStringLiteral("请求链接:") + text);
                 // Two shares that named one local folder would overwrite each other's files.
                 return std::optional<TemplateModel>(
                     NetServiceTemplate::asServiceLabel(JsonText::take(netTemplateInfoReqFromJson(text)).data));
             }, std::move(done)));
}

} // namespace NetServiceShare
