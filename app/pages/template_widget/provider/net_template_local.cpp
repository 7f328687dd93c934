/*
 * Brings service labels into reach of the local library. saveNetTemplateToLocal chains three
 * asynchronous steps: fetch the label, look after its spreadsheet, then save it as a new local
 * document; done gets true only if the save succeeds. getTemplateModel looks a label up, in the
 * database first and by id on the service after that.
 */
#include "pages/template_widget/provider/net_template_local.h"

#include "common/log/llog.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service_template.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/provider/excel/excel_tool_net.h"
#include "pages/edit/provider/save/edit_template_view_model_save_ex.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace NetTemplateLocal {

void saveNetTemplateToLocal(const TemplateLibraryContext& context, const TemplateModel& label,
                            std::function<void(bool)> done)
{
    if (!context.net)
        return done(false);
    // The context is copied because the callbacks below may run after the caller's reference has
    // ended.
    const TemplateLibraryContext ctx = context;
    // A userId of 0 marks the label as a system one for this request; another value asks for a
    // user's label.
    NetServiceTemplate::getTemplateInfo(*ctx.net, label.id, label.userId == 0,
                                        [ctx, done](ModelResult<std::optional<TemplateModel>> fetched) {
        // Two cases end here: a failed request, which is logged, and a reply that holds no label,
        // which is not.
        if (!fetched || !*fetched) {
            if (!fetched)
                llog().w(QStringLiteral("The label could not be read: ") + fetched.error().message);
            return done(false);
        }
        TemplateModel copy = **fetched;
        // Clearing the ids and the folder name and giving a new UUID cuts the copy's ties to the
        // service label, so it is saved as a document of its own.
        copy.id = 0;
        copy.userId = 0;
        copy.localUUID = RecordSupport::newUUID();
        copy.localStorageType = 0;
        copy.localDirectoryName.clear();
        // The spreadsheet is fetched when it can be; the label is kept either way.
        ExcelTool::checkHasExcel(*ctx.net, ctx.currentUser().accessToken, copy, [ctx, copy, done](ModelResult<QString>) {
            // The save works on a view model, so one is made just for this copy and shared with
            // the save.
            auto holder = std::make_shared<EditTemplateViewModel>(copy);
            EditTemplateViewModelSaveEX::SaveRequest request;
            request.ribbonData = copy.ribbonData;
            // The context may bring its own save settings; without them the default ones are used.
            EditTemplateViewModelSaveEX::saveTemplateToDB(holder, request,
                                                          [done](const EditTemplateViewModelSaveEX::SaveResult& result) {
                if (!result.ok())
                    llog().w(QStringLiteral("The label could not be kept: ") + result.error);
                done(result.ok());
            }, ctx.saveContext ? ctx.saveContext() : defaultLabelSaveContext());
        });
    });
}

void getTemplateModel(const TemplateLibraryContext& context, bool isSystem, const QString& localDirectoryName,
                      const QString& templateModelID, NetDone<std::optional<TemplateModel>> done)
{
    // Answers found without the network are queued, so on those paths done does not run before
    // getTemplateModel has returned.
    const auto later = [](std::function<void()> fn) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
    };
    // A stored label wins over the service. With no folder name, no database or no entry under
    // that name, the lookup goes on by id.
    if (!localDirectoryName.isEmpty() && context.db && context.db->templates().checkHasTemplateModel(localDirectoryName)) {
        std::optional<TemplateModel> stored = context.db->templates().getTemplateModel(localDirectoryName);
        return later([done, stored] { done(stored); });
    }
    // Nothing left to look up is answered as "no label", not as an error.
    if (templateModelID.isEmpty())
        return later([done] { done(std::optional<TemplateModel>()); });
    bool ok = false;
    const qint64 id = templateModelID.toLongLong(&ok);
    // "12" is requested as id 12, while "12a" gives a format error without a request.
    if (!ok) {
        return later([done, templateModelID] {
            done(ModelError{ModelError::Kind::format, QStringLiteral("Not a template id: ") + templateModelID});
        });
    }
    NetServiceTemplate::getTemplateInfo(*context.net, id, isSystem, std::move(done));
}

} // namespace NetTemplateLocal
