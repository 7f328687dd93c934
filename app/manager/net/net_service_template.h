#pragma once
// The template area of the service: cloud and system labels, publishing, deleting and
// renaming cloud labels, sizes, categories, banners and the help link.
#include "manager/net/net_operation.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/home/model/banner.h"
#include "pages/home/model/printer_info_model.h"
#include "pages/template_widget/model/category_model.h"
#include "pages/template_widget/model/template_details.h"
#include "pages/template_widget/model/template_size_model.h"

#include <QStringList>

#include <optional>

namespace NetServiceTemplate {

void getCloudTemplate(NetService& net, const QString& deviceName, int pageNo, const QString& searchName,
                      const std::optional<QStringList>& sizeIdStrings, NetDone<QList<TemplateDetails>> done);
void getNetTemplate(NetService& net, const QString& deviceName, int pageNo, const QString& searchName,
                    const std::optional<QStringList>& sizeIdStrings, std::optional<qint64> typeId,
                    NetDone<QList<TemplateDetails>> done);
// The label, marked as held by the service (localStorageType 2); none on failure.
void getTemplateInfo(NetService& net, qint64 id, bool isSystem, NetDone<std::optional<TemplateModel>> done);
// A label as the service sent it, with this computer's own bookkeeping dropped (folder name,
// share ids, history, storage type "from the service"): a reply never points at a local folder.
TemplateModel asServiceLabel(TemplateModel label);
// The caller's template body is sent unchanged; the id the service gives, or -1.
void editMyTmpl(NetService& net, const Json& templateBody, NetDone<qint64> done);
void addSysTmpl(NetService& net, const Json& templateBody, NetDone<qint64> done);
void delMyTmpl(NetService& net, qint64 id, NetDone<qint64> done);
void updateMyTmplName(NetService& net, qint64 id, const QString& name, NetDone<bool> done);
void getTemplateSizeCategory(NetService& net, const QString& deviceName, bool isSystem,
                             NetDone<QList<TemplateSizeModel>> done);
// The system-label categories with their "all" entries.
void getCategory(NetService& net, const QString& deviceName, NetDone<QList<CategoryModel>> done);
void getDeskTemplateTypeList(NetService& net, NetDone<QList<CategoryModel>> done);
// The help-centre address; "" on failure.
void getQALink(NetService& net, const QString& deviceName, const QString& languageCode, int type, NetDone<QString> done);
// The printer-model catalogue of the service.
void getDeviceList(NetService& net, NetDone<QList<PrinterInfoModel>> done);
void getBanner(NetService& net, const QString& deviceName, int position, NetDone<QList<Banner>> done);

} // namespace NetServiceTemplate
