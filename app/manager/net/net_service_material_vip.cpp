/*
 * Fetches material categories and pages of materials, and switches a favourite. Each call builds
 * its request, gives the client a decoder with a fallback value, and returns before the reply is
 * in; the result reaches the caller through done. The two page requests also pass on the caller's
 * cancel token.
 */
#include "manager/net/net_service_material_vip.h"

#include "manager/net/api.h"
#include "manager/net/category_tree.h"
#include "manager/net/response_base.h"

namespace NetServiceMaterialVip {

namespace {

// Shared by the catalogue and the favourites, whose replies are both read as pages of rows; the
// paging data around the rows is dropped.
QList<MateriaDataModel> materialRows(const QString& text)
{
    return response::rowDataDecode<MateriaDataModel>(text, [](const Json& row) {
        return response::take(MateriaDataModel::fromJson(row));
    }).data->rows;
}

} // namespace

void getMaterialCategory(NetService& net, const QString& deviceName, NetDone<QList<CategoryModel>> done)
{
    // The device name goes as a query parameter, so there is no path to refuse here. The empty
    // second option leaves the send time-out unset.
    net.get2(QStringLiteral("/api/materialVip/typeList"), GetOptions{{{QStringLiteral("model"), deviceName}}, {}},
        decodedReply<QList<CategoryModel>>({}, category_tree::withAllEntries, std::move(done)));
}

void getMaterialList(NetService& net, CancelToken* cancel, const QString& deviceName, int pageNo, qint64 typeId,
    const QString& word, NetDone<QList<MateriaDataModel>> done)
{
    const Json body{{"pageNo", pageNo}, {"pageSize", 40}, {"functionId", 0}, {"model", JsonText::utf8(deviceName)},
        {"typeId", typeId}, {"word", JsonText::utf8(word)}};
    net.post2(QStringLiteral("/api/materialVip/materialList"), body,
        decodedReply<QList<MateriaDataModel>>({}, materialRows, std::move(done)), cancel);
}

void getMyFavoriteMaterialList(NetService& net, CancelToken* cancel, int pageNo, NetDone<QList<MateriaDataModel>> done)
{
    const Json body{{"pageNo", pageNo}, {"pageSize", 40}};
    net.post2(QStringLiteral("/api/materialVip/getMyFavoriteMaterialList"), body,
        decodedReply<QList<MateriaDataModel>>({}, materialRows, std::move(done)), cancel);
}

void collectMaterial(NetService& net, qint64 id, NetDone<bool> done)
{
    // The id is in the path, as put takes no body. A result of false can mean the service's own
    // answer, a reply without data or a failed request.
    net.put(APIxMaterial::collectMaterial(id),
        decodedReply<bool>(
            false,
            [](const QString& text) { return response::decode<bool>(text, response::asBool).data.value_or(false); },
            std::move(done)));
}

} // namespace NetServiceMaterialVip
