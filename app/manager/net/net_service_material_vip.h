#pragma once
// The material area of the service: the clip-art category tree and favourites.
#include "manager/net/net_operation.h"
#include "pages/edit/models/net/materia_data_model.h"
#include "pages/template_widget/model/category_model.h"

namespace NetServiceMaterialVip {

// The material categories of a printer model with their "all" entries.
void getMaterialCategory(NetService& net, const QString& deviceName, NetDone<QList<CategoryModel>> done);
void getMaterialList(NetService& net, CancelToken* cancel, const QString& deviceName, int pageNo, qint64 typeId,
                     const QString& word, NetDone<QList<MateriaDataModel>> done);
void getMyFavoriteMaterialList(NetService& net, CancelToken* cancel, int pageNo, NetDone<QList<MateriaDataModel>> done);
// Toggles the favourite; the service's new state, false when it gives none.
void collectMaterial(NetService& net, qint64 id, NetDone<bool> done);

} // namespace NetServiceMaterialVip
