/*
 * Checks the calls for Excel files: upload, lists, deletion, parsing into sheets and download. The
 * fixture points the data and cache folders into a temporary directory, so the files a test writes
 * or downloads stay there. A test cans a reply, runs the call, then looks at the result, the
 * recorded request and, for downloads, the files on disk. Failures differ by call: a missing
 * upload file or a failed download reports an error, while a failed parse gives an empty model.
 */
#include "net_fixture.h"

#include "manager/net/net_service_template_excel.h"
#include "tool/file/file_tool.h"
#include "tool/file/file_tool_ex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Adds private folders to the network fixture. GoogleTest builds a new fixture object for each
// test, so the folders start out empty and file names such as 7-a.xlsx are free again.
class ExcelOperations : public NetFixture {
protected:
    ExcelOperations()
    {
        // Both variables have to be set before configDirectory() runs, since it works out the
        // folders from the environment; set later, the files would land in the user's own folders.
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        fileTool().configDirectory();
    }
    // Creates a file in the temporary folder and returns its full path; the content is flushed
    // when the QFile goes out of scope on return.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        QFile file(home.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    }

    // Deletes its folder when the fixture is destroyed, along with everything the test put there.
    QTemporaryDir home;
};

TEST_F(ExcelOperations, UploadSendsTheFileUnderItsDigest)
{
    const QString path = writeFile(QStringLiteral("book.xlsx"), "cells");
    // The digest is a part of the request path, so a wrong digest would miss the canned reply and
    // the upload would fail.
    const QString md5 = FileToolEX::fileMD5(path);
    service.reply("/api/templateVip/uploadExcel/" + md5.toStdString(),
                  CannedReply::envelope(200, R"({"id":4,"code":"c1","fileName":"srv.xlsx","originalName":"book.xlsx"})"));
    const auto item = result<std::optional<CloudExcelItem>>([&](auto d) { NetServiceTemplateExcel::uploadExcel(net, path, d); });
    ASSERT_TRUE(item.ok()) << item.error().message.toStdString();
    ASSERT_TRUE(item->has_value());
    EXPECT_EQ((*item)->id, 4);
    const RecordedRequest request = service.last();
    // The service gets the bare file name, not the local path that was handed to the call.
    EXPECT_EQ(request.fileName, "book.xlsx");
    EXPECT_EQ(request.fileContent, "cells");
    // An upload needs its own content type with a boundary in place of the JSON type that the
    // client otherwise sends by default.
    EXPECT_NE(request.header("Content-Type").find("multipart/form-data; boundary="), std::string::npos);
    EXPECT_EQ(request.header("accessToken"), "");

    // A file that does not exist is an error for the caller, and it is noticed before anything is
    // sent: the count stays at the one upload above.
    const auto missing = result<std::optional<CloudExcelItem>>(
        [&](auto d) { NetServiceTemplateExcel::uploadTemplateExcel(net, home.filePath(QStringLiteral("none.xlsx")), d); });
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(service.requestCount(), 1u);
}

TEST_F(ExcelOperations, ListsAndDeletion)
{
    const char* rows = R"({"total":1,"pageCount":1,"rows":[{"id":4,"code":"c1","originalName":"a.xlsx"}]})";
    service.reply("/api/templateVip/getExcelList", CannedReply::envelope(200, rows));
    service.reply("/api/templateVip/getTemplateExcelList", CannedReply::envelope(200, rows));
    service.reply("/api/templateVip/delMyExcel", CannedReply::envelope(200));
    EXPECT_EQ(result<QList<CloudExcelItem>>([&](auto d) { NetServiceTemplateExcel::getExcelList(net, 1, d); })->size(), 1);
    EXPECT_EQ(service.last().body, R"({"pageNo":1,"pageSize":999})");
    EXPECT_EQ(result<QList<CloudExcelItem>>([&](auto d) { NetServiceTemplateExcel::getTemplateExcelList(net, -1, d); })->size(), 1);
    // The argument -1 leads to pageNo 1 with pageSize -1, whereas the 1 given to the other list
    // led to a pageSize of 999.
    EXPECT_EQ(service.last().body, R"({"pageNo":1,"pageSize":-1})");
    // The service confirms the deletion without a number in data, and the result is then -1. So -1
    // does not mean that the deletion failed.
    EXPECT_EQ(*result<qint64>([&](auto d) { NetServiceTemplateExcel::delExcel(net, 4, d); }), -1);
    EXPECT_EQ(service.last().body, R"({"ids":[4]})");
}

TEST_F(ExcelOperations, ParsedSheetsAreGroupedByTheirFirstCell)
{
    // Builds one row of 2500 cells, more than a row may keep, to reach the limit checked below.
    std::string row2500 = "[";
    for (int i = 0; i < 2500; ++i)
        row2500 += std::string(i ? "," : "") + R"({"columnIndex":)" + std::to_string(i) + R"(,"sheetIndex":5})";
    row2500 += "]";
    // The rows name the sheets 2, 1, none (an empty row), 2, no sheetIndex, 5. Sheets come out in
    // order of first appearance, so 2, 1, 5. The empty row has no first cell to place it and is
    // dropped, and the cell without a sheetIndex counts for sheet 1, which therefore gets two
    // rows.
    const std::string data = std::string("[")
                             + R"([{"columnIndex":27,"columnIndexLetter":"x","sheetIndex":2,"sheetName":"Two","value":"a"}],)"
                             + R"([{"columnIndex":0,"sheetIndex":1}],)"
                             + R"([],)"
                             + R"([{"columnIndex":0,"sheetIndex":2}],)"
                             + R"([{"columnIndex":0}],)"
                             + row2500 + "]";
    service.reply("/api/template/parseXls", CannedReply::envelope(200, data));
    const QString path = writeFile(QStringLiteral("old.xls"), "xls");
    const auto model = result<ExcelRibbonModel>([&](auto d) { NetServiceTemplateExcel::parseXls(net, path, d); });
    ASSERT_TRUE(model.ok()) << model.error().message.toStdString();
    EXPECT_EQ(model->fileName, QStringLiteral("old.xls"));
    EXPECT_EQ(model->filePath, path);
    ASSERT_EQ(model->sheetModelList.size(), 3);
    const ExcelSheetModel& two = model->sheetModelList[0];
    EXPECT_EQ(two.name, QStringLiteral("Two"));
    ASSERT_EQ(two.cells.size(), 2);
    EXPECT_EQ(two.cells[0].index, 0);
    // Row numbers count within the sheet: this row is the fourth of the reply but the second of
    // its sheet, so it gets index 1.
    EXPECT_EQ(two.cells[1].index, 1);
    // The letter is worked out from columnIndex and the "x" in the reply is ignored: 0 is A, 25 is
    // Z, 26 is AA and 27 is AB.
    EXPECT_EQ(two.cells[0].rowDataList[0].columnIndexLetter, QStringLiteral("AB"));
    // A sheet that comes without a name is called "sheet" followed by its index.
    EXPECT_EQ(model->sheetModelList[1].name, QStringLiteral("sheet1"));
    EXPECT_EQ(model->sheetModelList[1].cells.size(), 2);
    EXPECT_EQ(model->sheetModelList[2].name, QStringLiteral("sheet5"));
    // Cells past the first 2000 of a row are cut off, here 500 of them.
    EXPECT_EQ(model->sheetModelList[2].cells[0].rowDataList.size(), 2000);
    // The model starts out on the first sheet in the list, which is not the one with the lowest
    // index.
    EXPECT_EQ(model->sheetName, QStringLiteral("Two"));
    EXPECT_EQ(service.last().fileName, "old.xls");

    // Replaces the reply for the same path. An HTTP failure is not passed on as an error; the
    // caller gets the empty model for that file.
    service.reply("/api/template/parseXls", withStatusOf(500));
    const auto empty = result<ExcelRibbonModel>([&](auto d) { NetServiceTemplateExcel::parseXls(net, path, d); });
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(*empty, NetServiceTemplateExcel::emptyExcelModel(path));
}

TEST_F(ExcelOperations, DownloadCopiesIntoTheNetFolder)
{
    // A download answers with the bare bytes of the file, not with a JSON envelope.
    CannedReply file;
    file.body = "sheet bytes";
    file.contentType = "application/octet-stream";
    service.reply("/api/templateVip/download/srv.xlsx/tok-9", file);
    CloudExcelItem item;
    item.id = 4;
    item.code = QStringLiteral("7");
    item.originalName = QStringLiteral("a.xlsx");
    item.fileName = QStringLiteral("srv.xlsx");

    // Starts a download and waits for its callback. If none comes, it returns an outcome with an
    // error text, so the caller's checks fail instead of reading an empty optional.
    auto download = [&](const CloudExcelItem& which, const QString& token) {
        std::optional<net_download::DownloadedFile> outcome;
        NetServiceTemplateExcel::downExcel(net, which, token, [&](const net_download::DownloadedFile& r) { outcome = r; });
        EXPECT_TRUE(waitFor([&] { return outcome.has_value(); }));
        return outcome.value_or(net_download::DownloadedFile{{}, QStringLiteral("no reply")});
    };
    const auto first = download(item, QStringLiteral("tok-9"));
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    // The local name is the item's code, a dash and its originalName: "7" and "a.xlsx" give
    // 7-a.xlsx. The fileName serves for the address alone.
    EXPECT_EQ(first.path, fileTool().excelNetDirPath() + QStringLiteral("/7-a.xlsx"));
    EXPECT_TRUE(QFile::exists(fileTool().cacheDirectoryPath() + QStringLiteral("/7-a.xlsx")));
    // The token travels as the last part of the path, so the usual header must not be sent as
    // well.
    EXPECT_FALSE(service.last().hasHeader("accessToken"));
    const auto second = download(item, QStringLiteral("tok-9"));
    // A file that is already there is kept, and the new copy gets a number before its extension.
    EXPECT_EQ(second.path, fileTool().excelNetDirPath() + QStringLiteral("/7-a(1).xlsx"));

    // Names from the service cannot leave their folders.
    CloudExcelItem hostile = item;
    hostile.originalName = QStringLiteral("../../../escape.xlsx");
    // Only originalName differs, and it plays no part in the address, so the same canned reply
    // answers and the local naming alone is tested.
    const auto safe = download(hostile, QStringLiteral("tok-9"));
    ASSERT_TRUE(safe.ok());
    EXPECT_TRUE(safe.path.startsWith(fileTool().excelNetDirPath() + QLatin1Char('/')));
    EXPECT_FALSE(safe.path.contains(QStringLiteral("..")));

    CloudExcelItem unnamed = item;
    unnamed.fileName.reset();
    // Without a fileName there is no address to ask for, which has to end in an error and not in a
    // callback that never comes.
    EXPECT_FALSE(download(unnamed, QStringLiteral("tok-9")).ok());
    EXPECT_FALSE(download(item, QStringLiteral("tok 9")).ok());
    EXPECT_FALSE(download(item, QStringLiteral("other")).ok());  // 404
}

} // namespace
