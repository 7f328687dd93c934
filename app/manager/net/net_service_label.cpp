/*
 * Asks for a device's label types with a GET and for one page of its labels with a POST, and hands
 * each reply on as a list, empty when the request fails.
 */
#include "manager/net/net_service_label.h"

#include "manager/net/api.h"
#include "manager/net/response_base.h"

namespace NetServiceUser {

void getTypeList(NetService& net, const QString& deviceName, NetDone<QList<LabelTypeModel>> done)
{
    const std::optional<QString> path = APIxLabel::getTypeList(deviceName);
    // A device name that yields no path sends no request; the return also keeps the empty optional
    // from being dereferenced below.
    if (!path)
        return deliverEmpty<QList<LabelTypeModel>>(net, {}, std::move(done));
    net.get2(*path, decodedReply<QList<LabelTypeModel>>({}, [](const QString& text) {
                 return *response::listDecode<LabelTypeModel>(text, [](const Json& item) {
                             return response::take(LabelTypeModel::fromJson(item));
                         }).data;
             }, std::move(done)));
}

void getLabelList(NetService& net, const QString& deviceName, int pageNo, std::optional<qint64> typeId,
                  NetDone<QList<LabelModel>> done)
{
    Json body{{"dev", JsonText::utf8(deviceName)}, {"pageNo", pageNo}, {"pageSize", 40}};
    // Without a type the key is left out, not sent as null: page 2 then sends dev, pageNo 2 and
    // pageSize 40.
    if (typeId)
        body["typeId"] = *typeId;
    net.post2(APIxLabel::getLabelList(), body, decodedReply<QList<LabelModel>>({}, [](const QString& text) {
                  return response::rowDataDecode<LabelModel>(text, [](const Json& row) {
                             return response::take(LabelModel::fromJson(row));
                         }).data->rows;
              }, std::move(done)));
}

} // namespace NetServiceUser
