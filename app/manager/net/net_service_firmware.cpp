/*
 * Posts the version question to one endpoint in two forms that share the body and the decoder, and
 * differ in whether a missing answer can be told from a default VersionModel.
 */
#include "manager/net/net_service_firmware.h"

#include "manager/net/api.h"
#include "manager/net/response_base.h"

namespace NetServiceFirmware {

namespace {

VersionModel decodeAnswer(const QString& text)
{
    return response::decode<VersionModel>(text, [](const Json& data) {
               return response::take(VersionModel::fromJson(data));
           }).data.value_or(VersionModel{});
}

Json question(const QString& versionName)
{
    return Json{{"versionName", JsonText::utf8(versionName)}};
}

} // namespace

void verifyForDesk(NetService& net, const QString& versionName, NetDone<VersionModel> done)
{
    net.post2(APIxFirmware::verifyForDesk(), question(versionName),
              decodedReply<VersionModel>(VersionModel{}, decodeAnswer, std::move(done)));
}

void askForDesk(NetService& net, const QString& versionName, std::function<void(std::optional<VersionModel>)> done)
{
    net.post2(APIxFirmware::verifyForDesk(), question(versionName), [done = std::move(done)](const QString& text) {
        // Empty text is how post2 tells of a failed request, so it becomes nullopt before any
        // decoding is tried.
        if (text.isEmpty()) {
            done(std::nullopt);
            return;
        }
        // A reply without data still counts as an answer, the default record; a decoding failure
        // is caught here so that done is called all the same, with nullopt.
        ModelResult<VersionModel> answer = JsonText::catching([&] { return decodeAnswer(text); });
        done(answer ? std::optional<VersionModel>(*answer) : std::nullopt);
    });
}

} // namespace NetServiceFirmware
