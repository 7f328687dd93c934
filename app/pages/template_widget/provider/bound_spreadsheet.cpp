/*
 * Finds the spreadsheet element in a label's ribbon data, locates the local copy of its file by
 * name and md5, and reads the sheets from that copy. A step that yields nothing ends the search
 * through none, which logs the reason if there is one and answers with no spreadsheet. On success
 * the caller gets the stored record with only its sheets and path replaced.
 */
#include "pages/template_widget/provider/bound_spreadsheet.h"

#include "common/log/llog.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/edit/provider/excel/excel_tool_net.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace BoundSpreadsheet {

void load(NetService& net, const TemplateModel& label, std::function<void(std::optional<ExcelRibbonModel>)> done)
{
    const auto none = [done](const QString& why) {
        if (!why.isEmpty())
            llog().w(QStringLiteral("Printing without the spreadsheet: ") + why);
        // Queued on the application's event loop, so done runs after load has returned even when
        // the failure is found at once.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [done] { done(std::nullopt); }, Qt::QueuedConnection);
    };
    const ModelResult<QList<EditRibbonBaseModel>> wrappers = ribbonTransformTool().getRibbonDataToModel(label.ribbonData);
    if (!wrappers)
        return none(wrappers.error().message);
    // Only the first element of this type is used; later ones are ignored.
    const auto sheet = std::find_if(wrappers->begin(), wrappers->end(), [](const EditRibbonBaseModel& w) { return w.type == 13; });
    // A label without a spreadsheet is an ordinary case, so the reason is empty and nothing is
    // logged.
    if (sheet == wrappers->end())
        return none({});
    const ModelResult<ExcelRibbonModel> stored = excelRibbonModelFromJson(sheet->data);
    if (!stored)
        return none(stored.error().message);
    const QString path = ExcelTool::getExcelFilePath(stored->fileName, stored->md5);
    if (path.isEmpty())
        return none(QStringLiteral("no local copy of ") + stored->fileName);
    // The record and path are captured by value, because the callback may outlive this call's
    // locals.
    ExcelTool::inOpenExcel(net, path, [done, record = *stored, path](ModelResult<ExcelRibbonModel> read) {
        // A read can fail in two ways: no result at all, or a result that carries an error of its
        // own.
        if (!read || read->err) {
            llog().w(QStringLiteral("Printing without the spreadsheet: it cannot be read: ") + path);
            return done(std::nullopt);
        }
        ExcelRibbonModel fresh = record;
        fresh.sheetModelList = read->sheetModelList;
        fresh.filePath = path;
        done(fresh);
    });
}

} // namespace BoundSpreadsheet
