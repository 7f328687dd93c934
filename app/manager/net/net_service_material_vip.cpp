#include "manager/net/net_service_material_vip.h"

#include "manager/net/api.h"
#include "manager/net/category_tree.h"
#include "manager/net/response_base.h"

namespace NetServiceMaterialVip {

void getMaterialCategory(NetService& net, const QString& deviceName, NetDone<QList<CategoryModel>> done)
{
    net.get2(QStringLiteral("/api/materialVip/typeList"), GetOptions{{{QStringLiteral("model"), deviceName}}, {}},
             decodedReply<QList<CategoryModel>>({}, category_tree::withAllEntries, std::move(done)));
}

void collectMaterial(NetService& net, qint64 id, NetDone<bool> done)
{
    net.put(APIxMaterial::collectMaterial(id), decodedReply<bool>(false, [](const QString& text) {
                return response::decode<bool>(text, response::asBool).data.value_or(false);
            }, std::move(done)));
}

} // namespace NetServiceMaterialVip
