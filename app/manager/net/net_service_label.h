#pragma once
// The label-paper area of the service: the label types and papers of a printer model.
#include "manager/net/net_operation.h"
#include "pages/template_widget/model/label_model.h"
#include "pages/template_widget/model/label_type_model.h"

#include <optional>

namespace NetServiceUser {

void getTypeList(NetService& net, const QString& deviceName, NetDone<QList<LabelTypeModel>> done);
void getLabelList(NetService& net, const QString& deviceName, int pageNo, std::optional<qint64> typeId,
                  NetDone<QList<LabelModel>> done);

} // namespace NetServiceUser
