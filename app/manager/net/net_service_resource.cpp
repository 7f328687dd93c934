/*
 * Fetches the type lists and pages of resources and frames, and the online fonts by page or by
 * name. Resources and frames share their decoders and their page body, and differ in the endpoint
 * and in the key that carries the device name. Each operation pairs its request with a decoder and
 * a fallback, an empty list or no font, and the result arrives later through done.
 */
#include "manager/net/net_service_resource.h"

#include "common/log/llog.h"
#include "manager/net/api.h"
#include "manager/net/response_base.h"
#include "pages/edit/models/net/resource_list_response.h"
#include "pages/edit/models/net/resource_type_list_response.h"

namespace NetServiceTemplate {
namespace {

QList<ResourceType> resourceTypes(const QString& text)
{
    return JsonText::take(resourceTypeListResponseFromJson(text)).data;
}

QList<ResourceItem> resourceRows(const QString& text)
{
    return JsonText::take(resourceListResponseFromJson(text)).data.rows;
}

// The caller chooses the key of the device name because the endpoints disagree on it:
// getResourceList passes "model" and getFrameList "device". The word is sent even when it is
// empty.
Json pageBody(const char* deviceKey, const QString& deviceName, int pageNo, qint64 typeId, const QString& word)
{
    return Json{{deviceKey, JsonText::utf8(deviceName)},
                {"pageNo", pageNo},
                {"pageSize", 80},
                {"typeId", typeId},
                {"word", JsonText::utf8(word)}};
}

} // namespace

void getResourceTypeList(NetService& net, const QString& deviceName, NetDone<QList<ResourceType>> done)
{
    net.get2(APIxTemplate::path("/getResourceTypeList"), GetOptions{{{QStringLiteral("model"), deviceName}}, {}},
             decodedReply<QList<ResourceType>>({}, resourceTypes, std::move(done)));
}

void getFrameTypeList(NetService& net, const QString& deviceName, NetDone<QList<ResourceType>> done)
{
    // This endpoint takes the device name as "device", where the resource types take it as
    // "model"; the replies have the same form.
    net.get2(APIxTemplate::path("/getBorderTypeList"), GetOptions{{{QStringLiteral("device"), deviceName}}, {}},
             decodedReply<QList<ResourceType>>({}, resourceTypes, std::move(done)));
}

void getResourceList(NetService& net, CancelToken* cancel, const QString& deviceName, int pageNo, qint64 typeId,
                     const QString& word, NetDone<QList<ResourceItem>> done)
{
    net.post2(APIxTemplate::path("/getResourceList"), pageBody("model", deviceName, pageNo, typeId, word),
              decodedReply<QList<ResourceItem>>({}, resourceRows, std::move(done)), cancel);
}

void getFrameList(NetService& net, CancelToken* cancel, const QString& deviceName, int pageNo, qint64 typeId,
                  const QString& word, NetDone<QList<ResourceItem>> done)
{
    net.post2(APIxTemplate::path("/getBorderList"), pageBody("device", deviceName, pageNo, typeId, word),
              decodedReply<QList<ResourceItem>>({}, [](const QString& text) {
                  // The rows are decoded just like resources, so nothing in them tells a frame
                  // from a resource until the mark is set here, before the caller sees them.
                  QList<ResourceItem> rows = resourceRows(text);
                  for (ResourceItem& row : rows)
                      row.isFrame = true;
                  return rows;
              }, std::move(done)), cancel);
}

void getFontList(NetService& net, int pageNo, NetDone<QList<FontModel>> done)
{
    llogT().d(QStringLiteral("开始获取font 数据"));
    const Json body{{"pageNo", pageNo}, {"pageSize", 40}, {"typeId", 0}};
    // The start is logged when the request is made, the end when the decoder runs, so a start line
    // without an end line points to a reply that never got as far as decoding.
    net.post2(QStringLiteral("/api/fontVip/getFontList"), body, decodedReply<QList<FontModel>>({}, [](const QString& text) {
                  llogT().d(QStringLiteral("end 获取font 数据"));
                  return response::rowDataDecode<FontModel>(text, [](const Json& row) {
                             return response::take(FontModel::fromJson(row));
                         }).data->rows;
              }, std::move(done)));
}

void getFontModel(NetService& net, const QString& name, NetDone<std::optional<FontModel>> done)
{
    llogT().d(QStringLiteral("开始获取font 数据"));
    net.get2(QStringLiteral("/api/fontVip/getFontInfoByName"), GetOptions{{{QStringLiteral("name"), name}}, {}},
             decodedReply<std::optional<FontModel>>(std::nullopt, [](const QString& text) {
                 llogT().d(QStringLiteral("end 获取font 数据"));
                 // The envelope is opened with its data left as raw JSON, so that the form of the
                 // data can be looked at before a FontModel is built from it.
                 const ResponseBase<Json> reply = response::envelope(text);
                 // Data that is not an object means no such font and gives nullopt rather than a
                 // decoding failure. Both returns name the optional type because the lambda's
                 // return type is deduced and must be the same in each.
                 if (!reply.data->is_object())
                     return std::optional<FontModel>();
                 return std::optional<FontModel>(response::take(FontModel::fromJson(*reply.data)));
             }, std::move(done)));
}

} // namespace NetServiceTemplate
