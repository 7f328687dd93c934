/*
 * Moves spreadsheet files between this computer and the service and turns the replies into models.
 * Both uploads take the same path: the file is tested for reading, posted to a route built from
 * its MD5, and the answer is read as one list item. An xls file is posted whole, and the flat rows
 * that come back are regrouped into sheets by a function that needs only the reply text and the
 * path. A download lands in the cache folder first and is copied to its final folder from there.
 */
#include "manager/net/net_service_template_excel.h"

#include "common/log/llog.h"
#include "manager/net/api.h"
#include "manager/net/download_job.h"
#include "manager/net/response_base.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "tool/file/file_tool.h"
#include "tool/file/file_tool_ex.h"

#include <QFileInfo>

#include <map>

namespace NetServiceTemplateExcel {
namespace {

const QString kExcelTag = QStringLiteral("excel");

// The part of an upload that cannot be sent: a file that is not there or cannot be read.
std::optional<QString> unreadable(const QString& path)
{
    // Opening the file is the whole test; the handle closes on return, before anything is posted.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + path;
    return std::nullopt;
}

MultipartFile uploadBody(const QString& path)
{
    return {QStringLiteral("file"), path, QFileInfo(path).fileName()};
}

std::optional<CloudExcelItem> uploadedItem(const QString& text, const QString& logPrefix)
{
    CloudExcelItem item = response::requireData(response::decode<CloudExcelItem>(text, [](const Json& data) {
        return response::take(CloudExcelItem::fromJson(data));
    }));
    llog().d(logPrefix + item.toString());
    // Wrapped so that the type matches the fallback in upload, where an empty optional stands for
    // failure.
    return std::optional<CloudExcelItem>(std::move(item));
}

void upload(NetService& net, const std::optional<QString>& route, const QString& path, const QString& logPrefix,
            NetDone<std::optional<CloudExcelItem>> done)
{
    // The callers have already built the route from the file's MD5 when this runs. Testing the
    // file before the route means that an unreadable file is reported as an error, whatever route
    // came out.
    if (const std::optional<QString> problem = unreadable(path))
        return deliverError(net, *problem, std::move(done));
    // A missing route is not reported as an error: the caller gets an empty optional, as after a
    // failed request.
    if (!route)
        return deliverEmpty<std::optional<CloudExcelItem>>(net, std::nullopt, std::move(done));
    // The prefix is captured by copy because the handler outlives this call.
    net.post2(*route, uploadBody(path), decodedReply<std::optional<CloudExcelItem>>(std::nullopt, [logPrefix](const QString& text) {
                  return uploadedItem(text, logPrefix);
              }, std::move(done)));
}

// Both lists and both uploads read their items with the same fromJson, so a change to the item's
// shape affects all four replies.
QList<CloudExcelItem> excelRows(const QString& text)
{
    return response::rowDataDecode<CloudExcelItem>(text, [](const Json& row) {
               return response::take(CloudExcelItem::fromJson(row));
           }).data->rows;
}

} // namespace

void uploadExcel(NetService& net, const QString& path, NetDone<std::optional<CloudExcelItem>> done)
{
    upload(net, APIxTemplate::uploadExcel(FileToolEX::fileMD5(path)), path, QString(), std::move(done));
}

void uploadTemplateExcel(NetService& net, const QString& path, NetDone<std::optional<CloudExcelItem>> done)
{
    upload(net, APIxTemplate::uploadTemplateExcel(FileToolEX::fileMD5(path)), path,
           QStringLiteral("上传 TemplateExcel : "), std::move(done));
}

void getExcelList(NetService& net, int pageNo, NetDone<QList<CloudExcelItem>> done)
{
    // With 999 rows to a page, an account with 1000 files needs a second call with the next
    // pageNo.
    const Json body{{"pageNo", pageNo}, {"pageSize", 999}};
    net.post2(APIxTemplate::path("/getExcelList"), body, decodedReply<QList<CloudExcelItem>>({}, excelRows, std::move(done)));
}

void getTemplateExcelList(NetService& net, int pageSize, NetDone<QList<CloudExcelItem>> done)
{
    // The page is fixed at the first one, so a positive pageSize is also the limit on what the
    // caller can get.
    const Json body{{"pageNo", 1}, {"pageSize", pageSize}};
    net.post2(APIxTemplate::path("/getTemplateExcelList"), body,
              decodedReply<QList<CloudExcelItem>>({}, excelRows, std::move(done)));
}

void delExcel(NetService& net, qint64 id, NetDone<qint64> done)
{
    // The route takes a list: id 17 goes out as {"ids":[17]}.
    const Json body{{"ids", Json::array({id})}};
    // -1 covers both a failed request and a reply without data.
    net.post2(APIxTemplate::path("/delMyExcel"), body, decodedReply<qint64>(-1, [](const QString& text) {
                  return response::decode<qint64>(text, response::asInt).data.value_or(-1);
              }, std::move(done)));
}

// Serves twice: as the starting point of a parsed model, and as the fallback of parseXls, so a
// failed parse still carries the file's name and path.
ExcelRibbonModel emptyExcelModel(const QString& path)
{
    ExcelRibbonModel model;
    model.fileName = QFileInfo(path).fileName();
    model.filePath = path;
    return model;
}

// The reply is one flat list of rows, each an array of cells, with no separate list of sheets.
// Rows whose first cells carry the sheet indexes 2, 1, 2 give two sheets: first sheet 2 with two
// rows, then sheet 1 with one.
ExcelRibbonModel sheetsFromReply(const QString& replyText, const QString& path)
{
    const ResponseBase<Json> reply = response::envelope(replyText);
    const Json& rows = *reply.data;
    // Must come before the loop: a JSON null would pass as zero rows and look like a file without
    // sheets, and an object would have its values taken for rows.
    if (!rows.is_array())
        throw ModelReadError({ModelError::Kind::type, QStringLiteral("parseXls: \"data\" must be an array")});

    // Sheets in the order their index first occurs.
    std::vector<qint64> order;
    // For lookup only; walking the map would give the sheets by ascending index instead.
    std::map<qint64, ExcelSheetModel> sheets;
    for (const Json& row : rows) {
        if (!row.is_array())
            throw ModelReadError({ModelError::Kind::type, QStringLiteral("parseXls: a row must be an array")});
        // Keeps cells.front() below valid, which needs at least one cell. Skipped rows take no row
        // number either.
        if (row.empty())
            continue;
        QList<ExcelCellModel> cells;
        for (const Json& item : row) {
            // Cells past the limit are dropped without an error: a row of 2500 keeps its first
            // 2000.
            if (cells.size() >= kMaxCellsPerRow)
                break;
            ExcelCellModel cell = response::take(ExcelCellModel::fromJson(item));
            // Computed from the column index and written over whatever fromJson left there, so the
            // two agree.
            cell.columnIndexLetter = ExcelTool::columnIndexToLetter(cell.columnIndex);
            cells.append(std::move(cell));
        }
        // Refers into cells, so its last use must stay ahead of the move at the end of the loop
        // body.
        const ExcelCellModel& first = cells.front();
        // A row without a sheet index counts as sheet 1. The indexes of its later cells are not
        // looked at.
        const qint64 sheetIndex = first.sheetIndex.value_or(1);
        auto [it, added] = sheets.try_emplace(sheetIndex);
        // Only the row that creates a sheet names it; a different name in a later row is ignored.
        // Index 3 without a name gives "sheet3".
        if (added) {
            order.push_back(sheetIndex);
            it->second.name = first.sheetName.value_or(QStringLiteral("sheet") + QString::number(sheetIndex));
        }
        // The sheet's row count before the append becomes the row's number, so numbering starts at
        // 0 in each sheet.
        it->second.cells.append(ExcelSheetCellModel{qint64(it->second.cells.size()), false, std::move(cells)});
    }

    ExcelRibbonModel model = emptyExcelModel(path);
    for (const qint64 index : order)
        model.sheetModelList.append(sheets[index]);
    // This is the sheet met first, which need not be the one with the lowest index.
    model.sheetName = model.sheetModelList.isEmpty() ? QString() : model.sheetModelList.front().name;
    return model;
}

void parseXls(NetService& net, const QString& path, NetDone<ExcelRibbonModel> done)
{
    if (const std::optional<QString> problem = unreadable(path))
        return deliverError(net, *problem, std::move(done));
    net.post2(APIxTemplate::parseXls(), uploadBody(path), decodedReply<ExcelRibbonModel>(emptyExcelModel(path), [path](const QString& text) {
                  // Logged before parsing, so a reply that cannot be read still shows in the log.
                  llog().d(QStringLiteral("parseXls ") + text);
                  return sheetsFromReply(text, path);
              }, std::move(done)));
}

void downExcel(NetService& net, const CloudExcelItem& item, const QString& accessToken,
               std::function<void(const net_download::DownloadedFile&)> done)
{
    llogT().d(QStringLiteral("开始下载完成，  ") + QString::number(item.id), kExcelTag);
    // The name is dereferenced only when there is one. Both causes of a missing route end in the
    // branch below, which tells them apart for the error text.
    const std::optional<QString> route =
        item.fileName ? APIxTemplate::downloadExcel(*item.fileName, accessToken) : std::nullopt;
    if (!route) {
        const QString error = item.fileName ? QStringLiteral("the file name or the access token is not usable")
                                            : QStringLiteral("the file has no name on the service");
        // Queued, so that done does not run inside this call. With net as the context object, the
        // call is dropped if net is destroyed first.
        QMetaObject::invokeMethod(&net, [done, error] { done({{}, error}); }, Qt::QueuedConnection);
        return;
    }
    // Names from the service stay plain file names inside the cache folder.
    const QString target = fileTool().cacheDirectoryPath() + QLatin1Char('/')
                           + net_download::safeFileName(item.code + QLatin1Char('-') + item.originalName);
    DownloadJob::Options options;
    options.acceptAny2xx = true;
    DownloadJob::start(net.resolve(*route), target, std::move(options), [target, done](const DownloadOutcome& outcome) {
        if (!outcome.ok()) {
            done({{}, outcome.error});
            return;
        }
        // The path handed on below is the one the copy reports, not one built here. The cached
        // file is left in place.
        const FileToolEX::CopyResult copy = FileToolEX::copyFile(target, fileTool().excelNetDirPath());
        if (!copy.ok()) {
            done({{}, copy.error});
            return;
        }
        llogT().d(QStringLiteral("文件下载完成，保存路径: ") + copy.path, kExcelTag);
        done({copy.path, {}});
    });
}

} // namespace NetServiceTemplateExcel
