#pragma once
// The spreadsheet area of the service: uploads, lists, deletion, download of the user's
// spreadsheet files, and reading of old-format (xls) spreadsheets by the service.
#include "manager/net/net_download.h"
#include "manager/net/net_operation.h"
#include "pages/edit/models/net/cloud_excel_item.h"
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"

#include <optional>

namespace NetServiceTemplateExcel {

// The file as the service now keeps it; none when the request failed. A file that cannot be
// read is an error, and nothing is sent.
void uploadExcel(NetService& net, const QString& path, NetDone<std::optional<CloudExcelItem>> done);
void uploadTemplateExcel(NetService& net, const QString& path, NetDone<std::optional<CloudExcelItem>> done);
void getExcelList(NetService& net, int pageNo, NetDone<QList<CloudExcelItem>> done);
// pageSize -1 asks for every file.
void getTemplateExcelList(NetService& net, int pageSize, NetDone<QList<CloudExcelItem>> done);
// The service's count of deleted files, or -1.
void delExcel(NetService& net, qint64 id, NetDone<qint64> done);
// The sheets the service read from the file; the file's empty model when the request failed.
void parseXls(NetService& net, const QString& path, NetDone<ExcelRibbonModel> done);
// Downloads the file into the cache folder and copies it into the ExcelNetFiles folder; the
// copy's path, or the reason it failed.
void downExcel(NetService& net, const CloudExcelItem& item, const QString& accessToken,
               std::function<void(const net_download::DownloadedFile&)> done);

// The sheets of a parseXls reply: rows grouped by the sheet index of their first cell.
ExcelRibbonModel sheetsFromReply(const QString& replyText, const QString& path);
ExcelRibbonModel emptyExcelModel(const QString& path);

inline constexpr qsizetype kMaxCellsPerRow = 2000;

} // namespace NetServiceTemplateExcel
