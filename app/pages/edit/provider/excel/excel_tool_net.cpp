/*
 * Sends a spreadsheet read to whatever can handle its format, and finds the file bound to a label
 * by a chain of fallbacks: the element's record, a local copy, the user's cloud list, a download.
 * Answers come through the done callback. Those already known during the call are queued on the
 * service object's event loop, so the callback does not run inside the call. Parallel downloads
 * share one progress record, kept alive by their callbacks.
 */
#include "pages/edit/provider/excel/excel_tool_net.h"

#include "common/clock/timer.h"
#include "common/log/llog.h"
#include "manager/net/net_service_template_excel.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/excel/excel_tool.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>

#include <memory>

namespace ExcelTool {

namespace {

// The callback runs in the thread net lives in, and is dropped if net is destroyed before its turn
// comes.
template <class T>
void deliverLater(NetService& net, ModelResult<T> result, NetDone<T> done)
{
    QMetaObject::invokeMethod(
        &net, [result = std::move(result), done = std::move(done)] { done(result); }, Qt::QueuedConnection);
}

ModelError openError(const QString& path)
{
    return ModelError{ModelError::Kind::format, QStringLiteral("cannot open ") + path};
}

// The bound spreadsheet of the label: none when it has no spreadsheet element.
ModelResult<std::optional<ExcelRibbonModel>> boundSpreadsheet(const TemplateModel& templateModel)
{
    const ModelResult<QList<EditRibbonBaseModel>> wrappers = ribbonTransformTool().getRibbonDataToModel(templateModel.ribbonData);
    if (!wrappers)
        return wrappers.error();
    for (const EditRibbonBaseModel& wrapper : *wrappers) {
        // The first element of this type settles the answer; later ones are not looked at. If its
        // record is empty or of another kind, the label counts as having no spreadsheet.
        if (wrapper.type != int(RibbonType::excel))
            continue;
        const ModelResult<std::optional<RibbonModel>> model = EditRibbonBaseModelEX::getRibbonModel(wrapper);
        if (!model)
            return model.error();
        if (*model && std::holds_alternative<ExcelRibbonModel>(**model))
            return std::optional<ExcelRibbonModel>(std::get<ExcelRibbonModel>(**model));
        return std::optional<ExcelRibbonModel>();
    }
    return std::optional<ExcelRibbonModel>();
}

// Cloud files that are this data source's file: the same content first, then the same name.
// Only exact matches count, so a file named "a.csv" is never taken for "data.csv".
QList<CloudExcelItem> candidatesFor(const ExcelRibbonModel& model, const QList<CloudExcelItem>& items)
{
    QList<CloudExcelItem> found;
    // An item can match by content and by name. Keeping its first entry downloads it once and
    // leaves content matches ahead of name matches, which matters because downloadAll answers with
    // the path of item 0.
    auto add = [&found](const CloudExcelItem& item) {
        for (const CloudExcelItem& known : found)
            if (known.id == item.id)
                return;
        found.append(item);
    };
    if (!model.md5.isEmpty())
        for (const CloudExcelItem& item : items)
            if (item.code == model.md5)
                add(item);
    if (!model.fileName.isEmpty())
        for (const CloudExcelItem& item : items)
            if (item.originalName == model.fileName)
                add(item);
    return found;
}

// Starts the downloads 300 ms apart and answers once all have ended.
void downloadAll(NetService& net, const QString& accessToken, const QList<CloudExcelItem>& items, NetDone<QString> done)
{
    struct Progress {
        qsizetype pending = 0;
        QString firstPath;
        QString error;
    };
    auto progress = std::make_shared<Progress>();
    // Must not be zero: done is called from a finished download, so an empty list would give no
    // answer. checkHasExcel returns before this point when there are no candidates. The counter
    // has no lock, so the download callbacks need to arrive on one thread.
    progress->pending = items.size();
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Three items start after 300, 600 and 900 ms, whether or not the earlier ones have ended.
        runAfter(&net, 300 * (i + 1), [&net, accessToken, item = items[i], i, progress, done] {
            NetServiceTemplateExcel::downExcel(net, item, accessToken, [i, progress, done](const net_download::DownloadedFile& file) {
                if (!file.ok() && progress->error.isEmpty())
                    progress->error = file.error;
                // Downloads can end in any order, so the index, not the time of arrival, picks the
                // path to report.
                if (i == 0)
                    progress->firstPath = file.path;
                if (--progress->pending > 0)
                    return;
                // One failed download makes the whole answer an error, even if item 0 arrived; the
                // first error met is the one reported.
                if (!progress->error.isEmpty()) {
                    llog().e(QStringLiteral("checkHasExcel download: ") + progress->error);
                    done(ModelError{ModelError::Kind::format, progress->error});
                } else {
                    done(progress->firstPath);
                }
            });
        });
    }
}

} // namespace

void inOpenExcel(NetService& net, const QString& path, NetDone<ExcelRibbonModel> done)
{
    const QFileInfo info(path);
    const std::optional<bool> xlsx = isXLSXFileType(path);
    const std::optional<bool> xls = isXLSFileType(path);
    // The two checks for none must come before *xls is read below, since dereferencing an empty
    // optional is undefined.
    if (!info.isFile() || !xlsx || !xls)
        return deliverLater<ExcelRibbonModel>(net, openError(path), std::move(done));
    if (*xls)
        return NetServiceTemplateExcel::parseXls(net, path, std::move(done));
    // xlsx and CSV files of any size are decoded on a worker, so the window never waits on a
    // file; only the path goes there and only the finished model comes back.
    auto* watcher = new QFutureWatcher<ExcelRibbonModel>(&net);
    QObject::connect(watcher, &QFutureWatcher<ExcelRibbonModel>::finished, watcher, [watcher, done = std::move(done)] {
        // Deleted later, not at once, because this runs inside the watcher's own signal and
        // result() is still needed.
        watcher->deleteLater();
        done(watcher->result());
    });
    // Set after connecting, so that a read which finishes at once cannot slip past the handler.
    watcher->setFuture(QtConcurrent::run([path] { return openExcel(path); }));
}

void checkHasExcel(NetService& net, const QString& accessToken, const TemplateModel& templateModel, NetDone<QString> done)
{
    checkHasExcel(net, accessToken, boundSpreadsheet(templateModel), std::move(done));
}

void checkHasExcel(NetService& net, const QString& accessToken, const ModelResult<std::optional<ExcelRibbonModel>>& bound,
                   NetDone<QString> done)
{
    if (!bound)
        return deliverLater<QString>(net, bound.error(), std::move(done));
    if (!*bound)
        return deliverLater<QString>(net, QStringLiteral("0"), std::move(done));
    // Copied because the list callback needs the record after this call, and the caller's bound,
    // has gone.
    const ExcelRibbonModel model = **bound;
    const QString local = getExcelFilePath(model.fileName, model.md5);
    if (!local.isEmpty())
        return deliverLater<QString>(net, local, std::move(done));
    // Tested after the local search, so a signed-out user still gets a copy that is already on
    // this computer.
    if (accessToken.isEmpty())
        return deliverLater<QString>(net, QStringLiteral("1"), std::move(done));
    NetServiceTemplateExcel::getTemplateExcelList(net, -1, [&net, accessToken, model, done](ModelResult<QList<CloudExcelItem>> list) {
        if (!list) {
            done(list.error());
            return;
        }
        const QList<CloudExcelItem> candidates = candidatesFor(model, *list);
        if (candidates.isEmpty()) {
            done(QStringLiteral("1"));
            return;
        }
        downloadAll(net, accessToken, candidates, done);
    });
}

} // namespace ExcelTool
