/*
 * Covers the template area: pages of cloud and system templates, single labels, uploads, deletion
 * and renaming, as well as categories, sizes, devices, help links and banners. Each operation
 * builds a path or a JSON body, hands it to the client with a decoder and a fallback value, and
 * returns at once; the decoded result or the fallback reaches the caller through done. Optional
 * filters are left out of a body rather than sent empty. Labels loaded one by one pass through
 * asServiceLabel, which removes local bookkeeping before the caller sees them.
 */
#include "manager/net/net_service_template.h"

#include "common/log/llog.h"
#include "manager/net/api.h"
#include "manager/net/category_tree.h"
#include "manager/net/response_base.h"
#include "pages/home/model/banner_response.h"
#include "pages/home/model/printer_info_model_req.h"
#include "pages/template_widget/model/net_template_info_req.h"
#include "pages/template_widget/model/net_template_req.h"
#include "pages/template_widget/model/template_size_response.h"

namespace NetServiceTemplate {
namespace {

Json textList(const QStringList& texts)
{
    // Starting from an explicit array makes an empty list go out as [] and not as null.
    Json list = Json::array();
    for (const QString& text : texts)
        list.push_back(JsonText::utf8(text));
    return list;
}

// Shared by the cloud and the system template pages; the rows are kept and the paging data around
// them is dropped.
QList<TemplateDetails> templateRows(const QString& text)
{
    return JsonText::take(netTemplateReqFromJson(text)).data.rows;
}

// The value for missing data is the caller's choice; delMyTmpl passes -1, the same as its
// fallback, so its caller sees one value for both cases.
qint64 integerData(const QString& text, qint64 missing)
{
    return response::decode<qint64>(text, response::asInt).data.value_or(missing);
}

// The id the service gave an uploaded label, logged with the prefix.
NetReply uploadedId(const QString& logPrefix, NetDone<qint64> done)
{
    // The prefix is captured by value because the lambda runs when the reply arrives, after the
    // calling function has returned. The fallback of -1 stands for an upload that gave no id.
    return decodedReply<qint64>(-1, [logPrefix](const QString& text) {
        // Unlike integerData, this has no default of its own for missing data: the id goes through
        // requireData before it is logged or returned.
        const qint64 id = response::requireData(response::decode<qint64>(text, response::asInt));
        llog().d(logPrefix + QString::number(id));
        return id;
    }, std::move(done));
}

} // namespace

void getCloudTemplate(NetService& net, const QString& deviceName, int pageNo, const QString& searchName,
                      const std::optional<QStringList>& sizeIdStrings, NetDone<QList<TemplateDetails>> done)
{
    Json body{{"dev", JsonText::utf8(deviceName)}, {"pageNo", pageNo}, {"pageSize", 40}, {"orderBy", 0}};
    // No list and an empty list are different requests: nullopt leaves the key out, while an empty
    // list sends "sizeIdStrings" as [].
    if (sizeIdStrings)
        body["sizeIdStrings"] = textList(*sizeIdStrings);
    // An empty search name means no search, so the key is not sent at all.
    if (!searchName.isEmpty())
        body["searchName"] = JsonText::utf8(searchName);
    net.post2(APIxTemplate::path("/getTmpl2"), body,
              decodedReply<QList<TemplateDetails>>({}, templateRows, std::move(done)));
}

void getNetTemplate(NetService& net, const QString& deviceName, int pageNo, const QString& searchName,
                    const std::optional<QStringList>& sizeIdStrings, std::optional<qint64> typeId,
                    NetDone<QList<TemplateDetails>> done)
{
    // Pages hold 12 rows here against 40 in getCloudTemplate, so a page number of one list does
    // not cover the same range in the other.
    Json body{{"dev", JsonText::utf8(deviceName)}, {"pageNo", pageNo}, {"pageSize", 12}};
    // A type of 0 is still sent; only an absent one leaves the key out.
    if (typeId)
        body["typeId"] = *typeId;
    if (sizeIdStrings)
        body["sizeIdStrings"] = textList(*sizeIdStrings);
    if (!searchName.isEmpty())
        body["searchName"] = JsonText::utf8(searchName);
    net.post2(APIxTemplate::path("/getSysTmpl2"), body,
              decodedReply<QList<TemplateDetails>>({}, templateRows, std::move(done)));
}

void getTemplateInfo(NetService& net, qint64 id, bool isSystem, NetDone<std::optional<TemplateModel>> done)
{
    // The flag must match where the id came from, as system and personal templates are looked up
    // at different endpoints. An id is a number, so unlike a device name it always gives a path.
    const QString path = isSystem ? APIxTemplate::getSysTmplById(id) : APIxTemplate::getTmplById(id);
    net.get2(path, decodedReply<std::optional<TemplateModel>>(std::nullopt, [](const QString& text) {
                 return std::optional<TemplateModel>(asServiceLabel(JsonText::take(netTemplateInfoReqFromJson(text)).data));
             }, std::move(done)));
}

// Works on its own copy, so the caller's label changes only if the result is assigned back. Used
// for labels loaded by id here and for shared labels in NetServiceShare; a new local field of
// TemplateModel has to be reset here as well, or a value from the reply would get through.
TemplateModel asServiceLabel(TemplateModel label)
{
    // Local bookkeeping is this computer's own: whatever the reply carried is dropped.
    label.localUUID.clear();
    label.localShareID.clear();
    label.localDirectoryName.clear();
    label.localTemplateID.reset();
    label.localHistoryPrintNum = 0;
    label.localHistoryPrintDevice.reset();
    label.localHistoryPrintTimeMillis = 0;
    // Set outright rather than cleared, so each label that passes through here has the same
    // storage type whatever the reply said.
    label.localStorageType = 2;
    return label;
}

void editMyTmpl(NetService& net, const Json& templateBody, NetDone<qint64> done)
{
    // The body is sent just as the caller built it; nothing is added or checked here.
    net.post2(APIxTemplate::path("/myTmpl2"), templateBody, uploadedId(QString(), std::move(done)));
}

void addSysTmpl(NetService& net, const Json& templateBody, NetDone<qint64> done)
{
    // The prefix ends in a space because the id is appended directly: id 7 is logged as
    // "addSysTmpl 7".
    net.post2(APIxTemplate::path("/addSysTmpl"), templateBody, uploadedId(QStringLiteral("addSysTmpl "), std::move(done)));
}

void delMyTmpl(NetService& net, qint64 id, NetDone<qint64> done)
{
    // The endpoint takes a list of ids, so a single one is wrapped: id 7 is sent as {"ids":[7]}.
    const Json body{{"ids", Json::array({id})}};
    net.post2(APIxTemplate::path("/delMyTmpl"), body,
              decodedReply<qint64>(-1, [](const QString& text) { return integerData(text, -1); }, std::move(done)));
}

void updateMyTmplName(NetService& net, qint64 id, const QString& name, NetDone<bool> done)
{
    const Json body{{"id", id}, {"name", JsonText::utf8(name)}};
    net.post2(APIxTemplate::path("/updateMyTmplName"), body, decodedReply<bool>(false, [](const QString& text) {
                  // A reply without data counts as not renamed, the same as a failed request.
                  return response::decode<bool>(text, response::asBool).data.value_or(false);
              }, std::move(done)));
}

void getTemplateSizeCategory(NetService& net, const QString& deviceName, bool isSystem,
                             NetDone<QList<TemplateSizeModel>> done)
{
    const std::optional<QString> path = isSystem ? APIxTemplate::getSizeCategory(deviceName)
                                                 : APIxTemplate::getPersonalSizeCategory(deviceName);
    // Either lookup can refuse the device name; done then gets the empty list without a request,
    // and *path below is read only when it holds a value.
    if (!path)
        return deliverEmpty<QList<TemplateSizeModel>>(net, {}, std::move(done));
    net.get2(*path, decodedReply<QList<TemplateSizeModel>>({}, [](const QString& text) {
                 return JsonText::take(templateSizeResponseFromJson(text)).data;
             }, std::move(done)));
}

void getCategory(NetService& net, const QString& deviceName, NetDone<QList<CategoryModel>> done)
{
    const std::optional<QString> path = APIxTemplate::getCategory(deviceName);
    if (!path)
        return deliverEmpty<QList<CategoryModel>>(net, {}, std::move(done));
    // The tree is built by the same decoder as the material categories, so a change to
    // withAllEntries affects both.
    net.get2(*path, decodedReply<QList<CategoryModel>>({}, category_tree::withAllEntries, std::move(done)));
}

void getDeskTemplateTypeList(NetService& net, NetDone<QList<CategoryModel>> done)
{
    // Decoded with category_tree::plain, so this list does not go through the step that
    // getCategory uses for its "all" entries.
    net.get2(APIxTemplate::path("/getDeskTemplateTypeList"),
             decodedReply<QList<CategoryModel>>({}, category_tree::plain, std::move(done)));
}

void getQALink(NetService& net, const QString& deviceName, const QString& languageCode, int type, NetDone<QString> done)
{
    const Json body{{"device", JsonText::utf8(deviceName)}, {"lang", JsonText::utf8(languageCode)}, {"type", type}};
    net.post2(APIxTemplate::path("/getQALink"), body, decodedReply<QString>(QString(), [](const QString& text) {
                  // The link goes through requireData instead of getting a default here; the empty
                  // text given as fallback is what the caller sees when the request fails.
                  return response::requireData(response::decode<QString>(text, response::asString));
              }, std::move(done)));
}

void getDeviceList(NetService& net, NetDone<QList<PrinterInfoModel>> done)
{
    net.get2(APIxTemplate::path("/getDeviceList"), decodedReply<QList<PrinterInfoModel>>({}, [](const QString& text) {
                 return JsonText::take(printerInfoModelReqFromJson(text)).data;
             }, std::move(done)));
}

void getBanner(NetService& net, const QString& deviceName, int position, NetDone<QList<Banner>> done)
{
    // The device name goes under "dev" here but under "device" in getQALink, so the two bodies
    // cannot share a builder as they stand.
    const Json body{{"dev", JsonText::utf8(deviceName)}, {"position", position}};
    net.post2(QStringLiteral("/api/banner/list"), body, decodedReply<QList<Banner>>({}, [](const QString& text) {
                  return JsonText::take(bannerResponseFromJson(text)).data;
              }, std::move(done)));
}

} // namespace NetServiceTemplate
